package com.tolmira.platform;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Properties;

/**
 * Stand-in for the host's platform SDK, the Java class the native core calls through JNI.
 *
 * The native core calls four static methods: login, logout, pay and action (a numbered platform
 * action with a text argument and a text result). The SDK answers through three native callbacks
 * that the core exports: onLoginBack, onPayBack and onEvent. As a real SDK does, log-in and payment
 * answer later, each from a thread of its own; actions answer at once on the caller's thread.
 *
 * What it answers comes from a profile, a properties file named by the system property
 * "tolmira.profile" or the environment variable TOLMIRA_PROFILE (see profiles/default.properties):
 * the device texts of the numbered actions, the account record of the log-in and how payments end.
 * Every call is recorded (callLog), so tests can see what the core sent. A second record, the
 * transcript (transcriptLog), shows each call with the action's name and the SDK's answer, and each
 * later answer (log-in, payment) when it is given, for people reading a run; the account key in an
 * answer is shown as "***".
 *
 * Thread-safe: the core calls from its engine thread, the callbacks run on the SDK's own threads.
 */
public final class TolmiraPlatformJNI {
    private TolmiraPlatformJNI() {}

    // Native callbacks, exported by the native core.
    public static native void onLoginBack(int code, String text);
    public static native void onPayBack(int code, String text);
    public static native String onEvent(int code, String text);

    // Named profile entries and the action each answers.
    private static final Map<Integer, String> NAMED_ACTIONS = new HashMap<>();
    static {
        NAMED_ACTIONS.put(9, "version");
        NAMED_ACTIONS.put(10, "imei");
        NAMED_ACTIONS.put(11, "channel");
        NAMED_ACTIONS.put(18, "musicSwitch");
        NAMED_ACTIONS.put(20, "mobileInfo1");
        NAMED_ACTIONS.put(100, "mobileInfo2");
        NAMED_ACTIONS.put(21, "mobileInfo3");
        NAMED_ACTIONS.put(22, "netType");
        NAMED_ACTIONS.put(25, "gameType");
        NAMED_ACTIONS.put(26, "searchPath");
        NAMED_ACTIONS.put(28, "moreGame");
        NAMED_ACTIONS.put(36, "language");
        NAMED_ACTIONS.put(37, "network");
        NAMED_ACTIONS.put(38, "carrier");
        NAMED_ACTIONS.put(40, "gameVersion");
    }
    // What each numbered action is, for the transcript.
    private static final Map<Integer, String> ACTION_TITLES = new HashMap<>();
    static {
        String[][] titles = {
            {"2", "open a web page"}, {"3", "vibrate"}, {"4", "toast"}, {"6", "exit the application"},
            {"9", "version"}, {"10", "device id"}, {"11", "channel"}, {"12", "more games"},
            {"14", "version-update address"}, {"18", "music switch"}, {"20", "device model"},
            {"21", "screen"}, {"22", "network type"}, {"24", "buy with the platform's dialog"},
            {"25", "game type"}, {"26", "search path"}, {"27", "log-in record"}, {"28", "more games query"},
            {"29", "web view"}, {"34", "pop-up web view"}, {"35", "buy directly"}, {"36", "language"},
            {"37", "network"}, {"38", "carrier"}, {"40", "game version"}, {"41", "data report"},
            {"42", "pay by orders"}, {"43", "usable bills"}, {"100", "system version"},
            {"116", "hundred-player table entered"}, {"117", "hundred-player table left"},
        };
        for (String[] t : titles) ACTION_TITLES.put(Integer.parseInt(t[0]), t[1]);
    }
    private static final int ACTION_GET_LOGIN_INFO = 27;
    private static final int ACTION_BUY_WITH_DLG = 24;
    private static final int ACTION_BUY_DIRECT = 35;

    private static final Object LOCK = new Object();
    private static Properties profile = null;
    private static final List<String> CALLS = new ArrayList<>();
    private static final List<String> TRANSCRIPT = new ArrayList<>();
    private static int threadCount = 0;

    // ---- what the native core calls ----

    public static void login(boolean flag) {
        record("login " + flag);
        transcribe("login " + flag + " (answered later)");
        answerLater("login", () -> {
            if ("success".equals(get("login.result", "success"))) {
                String account = accountRecord();
                transcribe("login answered 1 (success) " + withoutKey(account));
                onLoginBack(1, account);
            } else {
                String failure = get("login.failureText", "login failed");
                transcribe("login answered 0 (failure) " + failure);
                onLoginBack(0, failure);
            }
        });
    }

    public static void logout(boolean flag) {
        record("logout " + flag);
        transcribe("logout " + flag);
    }

    public static void pay(String order) {
        record("pay " + order);
        transcribe("pay " + order + " (answered later)");
        endPayment(order);
    }

    public static String action(int id, String text) {
        String argument = text == null ? "" : text;
        record("action " + id + " " + argument);
        String answer = answerAction(id, argument);
        String title = ACTION_TITLES.get(id);
        transcribe("action " + id + (title == null ? "" : " (" + title + ")")
                + (argument.isEmpty() ? "" : " " + argument) + " -> "
                + (answer.isEmpty() ? "\"\"" : withoutKey(answer))
                + (id == ACTION_BUY_WITH_DLG || id == ACTION_BUY_DIRECT ? " (the payment is answered later)" : ""));
        return answer;
    }

    private static String answerAction(int id, String text) {
        if (id == ACTION_BUY_WITH_DLG || id == ACTION_BUY_DIRECT) {
            endPayment(text);
            return "";
        }
        if (id == ACTION_GET_LOGIN_INFO) return accountRecord();
        String answer = get("action." + id, null);
        if (answer != null) return answer;
        String named = NAMED_ACTIONS.get(id);
        return named == null ? "" : get(named, "");
    }

    // ---- profile and record, for the host program and tests ----

    /** Reads the profile from a properties file (UTF-8); false when it cannot be read. */
    public static boolean loadProfile(String path) {
        Properties loaded = new Properties();
        try (Reader in = new InputStreamReader(new FileInputStream(path), StandardCharsets.UTF_8)) {
            loaded.load(in);
        } catch (IOException e) {
            System.err.println("tolmira sdk: cannot read profile " + path + ": " + e.getMessage());
            return false;
        }
        synchronized (LOCK) {
            profile = loaded;
        }
        return true;
    }

    /** Replaces one profile entry (tests and scenarios). */
    public static void setProfileValue(String key, String value) {
        synchronized (LOCK) {
            ensureProfile();
            profile.setProperty(key, value);
        }
    }

    /** Every call since the last clearCallLog, one a line, oldest first. */
    public static String callLog() {
        synchronized (LOCK) {
            return String.join("\n", CALLS);
        }
    }

    public static void clearCallLog() {
        synchronized (LOCK) {
            CALLS.clear();
            TRANSCRIPT.clear();
        }
    }

    /** The transcript since the last clearCallLog: calls with their answers, one a line, oldest first. */
    public static String transcriptLog() {
        synchronized (LOCK) {
            return String.join("\n", TRANSCRIPT);
        }
    }

    /** Raises a platform event (onEvent) from a thread of its own; the core's answer is recorded. */
    public static void sendEvent(int code, String text) {
        answerLater("event", () -> {
            String reply = onEvent(code, text);
            record("event " + code + " answered " + (reply == null ? "" : reply));
            transcribe("event " + code + " " + text + " answered " + (reply == null ? "" : reply));
        });
    }

    // ---- inside ----

    private static void record(String call) {
        synchronized (LOCK) {
            CALLS.add(call);
        }
    }

    private static void transcribe(String line) {
        synchronized (LOCK) {
            TRANSCRIPT.add(line);
        }
    }

    /** The text with the value of any "key" member shown as "***". */
    private static String withoutKey(String text) {
        return text.replaceAll("(\"key\"\\s*:\\s*\")[^\"]*(\")", "$1***$2");
    }

    private static void ensureProfile() {
        if (profile != null) return;
        profile = new Properties();
        String path = System.getProperty("tolmira.profile");
        if (path == null || path.isEmpty()) path = System.getenv("TOLMIRA_PROFILE");
        if (path == null || path.isEmpty()) return;
        try (Reader in = new InputStreamReader(new FileInputStream(path), StandardCharsets.UTF_8)) {
            profile.load(in);
        } catch (IOException e) {
            System.err.println("tolmira sdk: cannot read profile " + path + ": " + e.getMessage());
        }
    }

    private static String get(String key, String fallback) {
        synchronized (LOCK) {
            ensureProfile();
            return profile.getProperty(key, fallback);
        }
    }

    /**
     * The log-in record: ids and the avatar as texts holding numbers, the key time as a number. The
     * nickname, gender and avatar are the profile's, or those the account service holds for the user
     * after a profile change (see changedAccount).
     */
    private static String accountRecord() {
        long time;
        try {
            time = Long.parseLong(get("login.time", "0").trim());
        } catch (NumberFormatException e) {
            time = 0;
        }
        String userId = get("login.userId", "0");
        Map<?, ?> changed = changedAccount(userId);
        return "{\"userId\":" + MiniJson.quote(userId)
                + ",\"accountName\":" + MiniJson.quote(changedOr(changed, "accountName", "login.accountName", ""))
                + ",\"key\":" + MiniJson.quote(get("login.key", ""))
                + ",\"time\":" + time
                + ",\"gender\":" + MiniJson.quote(changedOr(changed, "gender", "login.gender", "M"))
                + ",\"icon\":" + MiniJson.quote(changedOr(changed, "icon", "login.icon", "0")) + "}";
    }

    /**
     * What the account service (profile entry "login.accountUrl", none: not asked) holds for the user
     * after profile changes, as a real platform's account keeps a changed nickname and avatar for the
     * next log-in: a GET of the address with the user id, answering a JSON object whose "ret" is 0 with
     * the changed "accountName", "gender" and "icon". An empty map when nothing was changed or the
     * service cannot be reached (the transcript says which).
     */
    private static Map<?, ?> changedAccount(String userId) {
        String url = get("login.accountUrl", "").trim();
        if (url.isEmpty()) return new HashMap<>();
        String address = url + "?userid=" + java.net.URLEncoder.encode(userId, StandardCharsets.UTF_8);
        try {
            java.net.HttpURLConnection http = (java.net.HttpURLConnection) new java.net.URL(address).openConnection();
            http.setConnectTimeout(3000);
            http.setReadTimeout(3000);
            int status = http.getResponseCode();
            String body;
            try (java.io.InputStream in = status < 400 ? http.getInputStream() : http.getErrorStream()) {
                body = in == null ? "" : new String(in.readAllBytes(), StandardCharsets.UTF_8);
            }
            http.disconnect();
            Object parsed = MiniJson.parse(body);
            if (status == 200 && parsed instanceof Map && "0".equals(decimal(((Map<?, ?>) parsed).get("ret")))) {
                transcribe("account service: changes kept for user " + userId + " " + body);
                return (Map<?, ?>) parsed;
            }
            transcribe("account service: no change for user " + userId + " (" + status + ")");
        } catch (IOException e) {
            transcribe("account service: not reached: " + e.getMessage());
        }
        return new HashMap<>();
    }

    private static String changedOr(Map<?, ?> changed, String field, String profileKey, String fallback) {
        Object value = changed.get(field);
        return value instanceof String && !((String) value).isEmpty() ? (String) value : get(profileKey, fallback);
    }

    /** Ends a payment as the profile says: success (code 1 with the result record), failure or cancel. */
    private static void endPayment(String order) {
        answerLater("pay", () -> {
            String result = get("pay.result", "success");
            if ("failure".equals(result)) {
                payAnswer(0, get("pay.failureText", "payment failed"));
                return;
            }
            if ("cancel".equals(result)) {
                payAnswer(2, get("pay.cancelText", "payment cancelled"));
                return;
            }
            Object parsed = MiniJson.parse(order);
            if (!(parsed instanceof Map)) {
                payAnswer(0, "unreadable order");
                return;
            }
            Map<?, ?> members = (Map<?, ?>) parsed;
            notifyPayment(members);
            payAnswer(1, "{\"goodsid\":" + MiniJson.quote(decimal(members.get("goodsid")))
                    + ",\"goodscount\":" + decimal(members.get("goodscount"))
                    + ",\"goodsname\":" + MiniJson.quote(text(members.get("goodsname")))
                    + ",\"passfield\":" + MiniJson.quote(text(members.get("passfield"))) + "}");
        });
    }

    /**
     * Tells the game's payment notice address (profile entry "pay.notifyUrl", none: nothing is sent)
     * that the order was paid, as a real payment service tells the game's servers: a form POST of
     * userid, goodsid and count. The game server credits the goods and pushes the player's record.
     */
    private static void notifyPayment(Map<?, ?> order) {
        String url = get("pay.notifyUrl", "").trim();
        if (url.isEmpty()) return;
        String body = "userid=" + decimal(order.get("userid")) + "&goodsid=" + decimal(order.get("goodsid"))
                + "&count=" + decimal(order.get("goodscount"));
        try {
            java.net.HttpURLConnection http = (java.net.HttpURLConnection) new java.net.URL(url).openConnection();
            http.setRequestMethod("POST");
            http.setDoOutput(true);
            http.setConnectTimeout(3000);
            http.setReadTimeout(3000);
            http.setRequestProperty("Content-Type", "application/x-www-form-urlencoded");
            try (java.io.OutputStream out = http.getOutputStream()) {
                out.write(body.getBytes(StandardCharsets.UTF_8));
            }
            int status = http.getResponseCode();
            http.disconnect();
            transcribe("payment notice " + body + " -> " + status);
        } catch (IOException e) {
            transcribe("payment notice " + body + " failed: " + e.getMessage());
        }
    }

    private static void payAnswer(int code, String text) {
        transcribe("payment answered " + code + (code == 1 ? " (paid) " : code == 2 ? " (cancelled) " : " (failed) ")
                + text);
        onPayBack(code, text);
    }

    private static String decimal(Object value) {
        if (value instanceof Double) return Long.toString(((Double) value).longValue());
        if (value instanceof String) {
            try {
                return Long.toString(Long.parseLong(((String) value).trim()));
            } catch (NumberFormatException e) {
                return "0";
            }
        }
        return "0";
    }

    private static String text(Object value) {
        return value instanceof String ? (String) value : "";
    }

    /** Runs an answer on a new thread after the profile's delay, as the SDK's own threads do. */
    private static void answerLater(String what, Runnable answer) {
        long delay;
        try {
            delay = Long.parseLong(get("callbackDelayMillis", "20").trim());
        } catch (NumberFormatException e) {
            delay = 20;
        }
        final long wait = Math.max(0, delay);
        int n;
        synchronized (LOCK) {
            n = ++threadCount;
        }
        Thread thread = new Thread(() -> {
            try {
                if (wait > 0) Thread.sleep(wait);
                answer.run();
            } catch (Throwable t) {
                System.err.println("tolmira sdk: " + what + " answer failed: " + t);
            }
        }, "tolmira-sdk-" + what + "-" + n);
        thread.setDaemon(true);
        thread.start();
    }
}
