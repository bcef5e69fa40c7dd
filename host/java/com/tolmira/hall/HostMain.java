package com.tolmira.hall;

import com.tolmira.engine.EngineRenderer;
import com.tolmira.platform.TolmiraPlatformJNI;

import java.io.IOException;
import java.io.PrintStream;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The host program: the stand-in for the Android application that carries the native core.
 *
 * It loads the library, starts it through the renderer's start native with a 960 x 576 surface, steps
 * frames at 60 a second on its main thread (the engine thread), and follows a scenario, one step at a
 * time, each with a time-out. Everything that happens goes to standard output as a transcript: the
 * library's log records ("lib |"), the platform SDK's calls with its answers ("sdk |"), the hall
 * events by id and name ("event|"), each scene entered with the text dump of what is visible on its
 * screen, and each step's outcome.
 *
 * Of the library's log, the transcript shows the records that say what happened (scene changes,
 * requests to the game server and the web services, failures), with repeats in a row folded into one
 * line; --verbose shows every record. Dumps leave hidden nodes and their subtrees out (the step
 * "dump hidden" shows them).
 *
 * Usage: HostMain --library PATH [--scenario FILE] [--profile FILE] [--max-seconds N] [--quiet-dumps]
 *                 [--verbose] [--fast] [--server-log FILE] [--screens DIR] [--page]
 *
 * Each library record "sendmessage cmdid N" is shown with the command's name. --page writes the
 * transcript to be read as a page: a step's line says what the step is for (its comment), no line says
 * that it passed (a failure still does), the hall events raised between two other lines are one line,
 * and so are the commands sent.
 *
 * --screens writes each screen the transcript would dump (each scene entered, each dump step, the
 * screen at a failure) into DIR instead: its dump as NN-WHAT.txt and its picture as NN-WHAT.svg (the
 * visible nodes as boxes at their screen positions, with names, texts and picture names), listed in
 * order by DIR/index.html, which a browser opens; the transcript says where each went.
 *
 * --server-log names the dev server's log file, which the step wait-srv reads as it grows.
 *
 * --fast steps the frames back to back instead of 60 a second: each frame still advances the engine by
 * 1/60 s, so animations and the scenes' timers run as many times faster as the machine allows, while
 * the network and the dev server keep the wall clock (long runs such as the soak use it).
 *
 * Exit status: 0 when every step passed, 1 when a step failed or timed out, 2 for bad arguments or an
 * unreadable scenario, 3 when the library lacks a native the host needs.
 */
public final class HostMain {
    private static final int WIDTH = 960;
    private static final int HEIGHT = 576;
    private static final long FRAME_NANOS = 1_000_000_000L / 60;
    private static final float FRAME_SECONDS = 1.0f / 60.0f;
    // Library log records shown without --verbose: scene changes, requests, failures.
    private static final Pattern SAYS_WHAT_HAPPENED = Pattern.compile(
            "^(changeScene|screen |connect server|connect result|login retcode|recommond url|get game config:"
            + "|acticeconfig:|Switch:|network error|login in other place|config error)"
            + "|^sendmessage cmdid (?!105$)"
            + "|(?i:error|fail|cannot|not there|missing|refused|no loader)");
    private static final int HIDDEN_LINES_KEPT = 20;
    // A drag's finger (the step touch uses finger 1), and the frames its moves are spread over.
    private static final int DRAG_FINGER = 2;
    private static final int DRAG_MOVES = 10;
    // After a press another node took (and the host cancelled), the frames before the next try: a
    // player looks before tapping again.
    private static final int FRAMES_BEFORE_RETRY = 15;
    // How often the dev server's log file is read for new lines.
    private static final long SERVER_LOG_POLL_NANOS = 100_000_000L;

    private final PrintStream out;
    private final List<String> libLines = new ArrayList<>();
    private final List<String> sdkLines = new ArrayList<>();
    private final List<Integer> events = new ArrayList<>();
    private int eventCursor = 0;
    private final List<Integer> scenesEntered = new ArrayList<>();
    private int sceneCursor = 0;
    private int sdkSeen = 0;
    private int libCursor = 0;
    private int sdkCursor = 0;
    private long sceneKey = 0;
    private int enteredScene = -1;
    private String enteredName = "";
    private boolean dumps = true;
    private boolean verbose = false;
    private boolean fast = false;
    private int libNotShown = 0;
    private final Deque<String> lastNotShown = new ArrayDeque<>();
    private final Map<Integer, String> eventNames = new HashMap<>();
    private final long startNanos = System.nanoTime();
    // Why the step under way has not passed yet (said when it fails).
    private String failure = "";
    private String serverLogPath = null;
    private final List<String> srvLines = new ArrayList<>();
    private int srvCursor = 0;
    private long srvOffset = 0;
    private long srvLastRead = 0;
    // --screens: where each screen's dump and picture go, and the index of those written so far.
    private String screensDir = null;
    private final List<String[]> screens = new ArrayList<>();
    private int stepNumber = 0;
    // --page: the hall events and the commands sent since the last other line, printed as one line each.
    private boolean page = false;
    private final List<String[]> pendingEvents = new ArrayList<>();  // {item, times}
    private final List<String[]> pendingSent = new ArrayList<>();
    private final Map<Integer, String> commandNames = new HashMap<>();
    private static final Pattern SENT = Pattern.compile("^sendmessage cmdid (\\d+)$");
    private static final int PAGE_WIDTH = 110;

    private HostMain(PrintStream out) {
        this.out = out;
    }

    public static void main(String[] args) {
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        int status;
        try {
            status = new HostMain(out).run(args);
        } catch (UnsatisfiedLinkError e) {
            out.println("host | the library lacks a native the host needs: " + e.getMessage());
            status = 3;
        }
        out.flush();
        System.err.flush();
        // The native core keeps threads of its own (network, downloads); the process ends here.
        Runtime.getRuntime().halt(status);
    }

    private int run(String[] args) {
        String library = null;
        String scenarioPath = null;
        String profile = null;
        long maxSeconds = 120;
        List<String> takeValues = List.of("--library", "--scenario", "--profile", "--max-seconds", "--server-log", "--screens");
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            boolean hasValue = i + 1 < args.length;
            if (takeValues.contains(a) && !hasValue) return usage(a + " needs a value");
            if (a.equals("--library") && hasValue) {
                library = args[++i];
            } else if (a.equals("--scenario") && hasValue) {
                scenarioPath = args[++i];
            } else if (a.equals("--profile") && hasValue) {
                profile = args[++i];
            } else if (a.equals("--max-seconds") && hasValue) {
                try {
                    maxSeconds = Long.parseLong(args[++i]);
                } catch (NumberFormatException e) {
                    maxSeconds = -1;
                }
                if (maxSeconds <= 0) return usage("--max-seconds needs a positive number of seconds, not " + args[i]);
            } else if (a.equals("--quiet-dumps")) {
                dumps = false;
            } else if (a.equals("--verbose")) {
                verbose = true;
            } else if (a.equals("--fast")) {
                fast = true;
            } else if (a.equals("--server-log") && hasValue) {
                serverLogPath = args[++i];
            } else if (a.equals("--page")) {
                page = true;
            } else if (a.equals("--screens") && hasValue) {
                screensDir = args[++i];
                try {
                    Files.createDirectories(Paths.get(screensDir));
                } catch (IOException e) {
                    return usage("cannot make the folder " + screensDir + " for --screens: " + e.getMessage());
                }
            } else {
                return usage("unknown argument " + a);
            }
        }
        if (library == null) return usage("--library is required");

        List<Step> steps = new ArrayList<>();
        if (scenarioPath != null) {
            try {
                List<String> lines = Files.readAllLines(Paths.get(scenarioPath), StandardCharsets.UTF_8);
                for (int n = 0; n < lines.size(); ++n) {
                    Step step = Step.parse(lines.get(n), n + 1);
                    if (step != null) steps.add(step);
                }
            } catch (IOException e) {
                emit("host | cannot read the scenario " + scenarioPath + ": " + e.getMessage());
                return 2;
            } catch (IllegalArgumentException e) {
                emit("host | scenario " + scenarioPath + ": " + e.getMessage());
                return 2;
            }
        }
        if (profile != null && !TolmiraPlatformJNI.loadProfile(profile)) {
            emit("host | cannot read the platform profile " + profile);
            return 2;
        }

        say("loading " + library);
        System.load(Paths.get(library).toAbsolutePath().toString());
        say("starting the renderer with a " + WIDTH + " x " + HEIGHT + " surface");
        String refused = EngineRenderer.nativeInit(WIDTH, HEIGHT);
        observe();
        if (refused != null && !refused.isEmpty()) {
            // Nothing runs: the first step fails at once, with the library's reason.
            say("the library refused to start: " + refused);
            if (!steps.isEmpty()) say("FAILED step 1 (" + steps.get(0).text + "): the library refused to start: " + refused);
            return 1;
        }

        long deadline = startNanos + maxSeconds * 1_000_000_000L;
        for (int i = 0; i < steps.size(); ++i) {
            Step step = steps.get(i);
            stepNumber = i + 1;
            say("step " + (i + 1) + ": " + step.text + (step.comment.isEmpty() ? "" : "  -- " + step.comment));
            long stepStart = System.nanoTime();
            long stepDeadline = Math.min(deadline, stepStart + (long) (step.timeoutSeconds * 1e9));
            failure = "";
            boolean ok = perform(step, stepDeadline);
            double took = (System.nanoTime() - stepStart) / 1e9;
            if (!ok) {
                boolean overall = System.nanoTime() >= deadline;
                say(String.format("FAILED step %d (%s) after %.1f s%s%s", i + 1, step.text, took,
                                  failure.isEmpty() ? "" : ": " + failure,
                                  overall ? " (the run's time, " + maxSeconds + " s, is up)" : ""));
                say("the last scene entered: " + describeEntered());
                printDump("the screen at the failure", false, "failure");
                if (!lastNotShown.isEmpty()) {
                    emit("   -- the last library log records not shown --");
                    for (String line : lastNotShown) emit("   lib  | " + line.replace("\n", "\n   lib  |   "));
                }
                sayNotShown();
                return 1;
            }
            if (!page) say(String.format("step %d passed (%.1f s)", i + 1, took));
        }
        say(steps.isEmpty() ? "no scenario: started and stopping" : "scenario passed, " + steps.size() + " steps");
        flushPending();
        sayNotShown();
        return 0;
    }

    private void sayNotShown() {
        if (libNotShown > 0)
            say(libNotShown + " library log records not shown (--verbose shows every record)");
    }

    private int usage(String problem) {
        emit("host | " + problem);
        emit("usage: HostMain --library PATH [--scenario FILE] [--profile FILE] [--max-seconds N]"
                + " [--quiet-dumps] [--verbose] [--fast] [--server-log FILE] [--screens DIR] [--page]");
        return 2;
    }

    // ---- steps ----

    private boolean perform(Step step, long deadline) {
        switch (step.kind) {
            case "wait-scene":
                return frameUntil(deadline, () -> matchScene(step.number));
            case "wait-event":
                return frameUntil(deadline, () -> matchEvent(step.number));
            case "wait-log":
                return frameUntil(deadline, () -> matchLib(step.argument));
            case "wait-sdk":
                return frameUntil(deadline, () -> matchSdk(step.argument));
            case "wait-node":
                return frameUntil(deadline, () -> EngineHost.nativeHasNode(step.argument));
            case "wait-screen":
                if (!frameUntil(deadline, () -> screenHolds(step.argument))) return false;
                // The line that holds the text, not the whole screen (a dump step shows that).
                for (String line : EngineHost.nativeDump(false).split("\n"))
                    if (line.contains(step.argument)) {
                        say("the screen shows: " + line.strip());
                        break;
                    }
                return true;
            case "tap":
                return attemptUntil(deadline, () -> EngineHost.nativePlayerTap(step.argument));
            case "drag":
                return drag(step, deadline);
            case "wait-srv":
            case "wait-srv-ever":
            case "no-srv":
                if (serverLogPath == null) {
                    failure = "no dev-server log to read (the host runs without --server-log)";
                    return false;
                }
                if (step.kind.equals("wait-srv")) return frameUntil(deadline, () -> matchSrv(step.argument));
                if (step.kind.equals("wait-srv-ever")) return frameUntil(deadline, () -> matchSrvEver(step.argument));
                return noSrv(step, deadline);
            case "absent":
                if (frameUntil(deadline, () -> !EngineHost.nativeShown(step.argument))) return true;
                failure = step.argument + " is still shown";
                return false;
            case "not-over":
                if (frameUntil(deadline, () -> EngineHost.nativeDrawnOver(step.field, step.argument).isEmpty()))
                    return true;
                failure = EngineHost.nativeDrawnOver(step.field, step.argument);
                return false;
            case "type": {
                // The field appears as the tap's node does; then the text goes in once.
                if (!frameUntil(deadline, () -> EngineHost.nativeHasNode(step.field)
                        && EngineHost.nativeRunningSceneKey() != 0)) return false;
                // The field opens for typing as a tap opens it; the text enters as a player's does.
                boolean typed = EngineHost.nativeBeginTyping(step.field)
                        && EngineRenderer.nativeTextEntered(step.argument);
                frame();
                return typed;
            }
            case "touch": {
                // A finger down and up at a point of the screen, in pixels from the top left.
                boolean dispatched = EngineRenderer.nativeTouch(EngineRenderer.TOUCH_BEGAN, 1, step.x, step.y);
                if (!dispatched) failure = "the touch could not be dispatched (a scene change under way)";
                String taker = dispatched ? EngineHost.nativeTouchTaker(1) : "";
                if (dispatched)
                    say(String.format("the touch at (%s, %s) was taken by %s", fmt(step.x), fmt(step.y),
                                      taker.isEmpty() ? "nothing" : taker));
                frame();
                EngineRenderer.nativeTouch(EngineRenderer.TOUCH_ENDED, 1, step.x, step.y);
                frame();
                return dispatched;
            }
            case "back":
                EngineRenderer.nativeBack();
                frame();
                return true;
            case "pause":
                EngineRenderer.nativeOnPause();
                frame();
                return true;
            case "resume":
                EngineRenderer.nativeOnResume();
                frame();
                return true;
            case "sleep":
                frameUntil(deadline, () -> false);
                return true;
            case "dump":
                printDump(step.argument.isEmpty() ? "the screen now" : "the screen now, hidden nodes too",
                          !step.argument.isEmpty(), "step-" + stepNumber);
                return true;
            case "memory":
                // The VM's own heap holds the transcript the host keeps for its waits; the C heap holds
                // the library's allocations (and the VM's native ones).
                say("resident memory " + residentKilobytes() + " kB, C heap in use "
                    + EngineHost.nativeHeapInUse() / 1024 + " kB");
                return true;
            default:
                return false;
        }
    }

    /**
     * A player's drag: the finger down on the node's centre (checked as a tap is), moved in DRAG_MOVES
     * frames to the step's point (screen pixels), and up there.
     */
    private boolean drag(Step step, long deadline) {
        float[] from = {0, 0};
        boolean down = attemptUntil(deadline, () -> {
            float[] centre = EngineHost.nativeNodeCentre(step.field);
            if (centre == null) return "no node " + step.field;
            from[0] = centre[0];
            from[1] = centre[1];
            return EngineHost.nativePress(step.field, DRAG_FINGER);
        });
        if (!down) return false;
        for (int k = 1; k <= DRAG_MOVES; ++k) {
            frame();
            float t = (float) k / DRAG_MOVES;
            EngineRenderer.nativeTouch(EngineRenderer.TOUCH_MOVED, DRAG_FINGER, from[0] + (step.x - from[0]) * t,
                                   from[1] + (step.y - from[1]) * t);
        }
        frame();
        EngineRenderer.nativeTouch(EngineRenderer.TOUCH_ENDED, DRAG_FINGER, step.x, step.y);
        frame();
        return true;
    }

    /**
     * Steps frames until the attempt succeeds (it returns "") or the deadline passes. Each refusal is
     * kept as the step's failure; after a press that reached another node, a few frames pass before
     * the next try.
     */
    private boolean attemptUntil(long deadline, Attempt attempt) {
        int wait = 0;
        for (;;) {
            if (wait > 0) {
                --wait;
            } else if (EngineHost.nativeRunningSceneKey() == 0) {
                failure = "a scene change is under way";
            } else {
                String why = attempt.run();
                if (why == null || why.isEmpty()) {
                    failure = "";
                    return true;
                }
                // Each new reason to wait is said once, so the transcript shows what the player waited for.
                if (!why.equals(failure)) say("waiting: " + why);
                failure = why;
                if (why.startsWith("covered") || why.startsWith("nothing takes")) wait = FRAMES_BEFORE_RETRY;
            }
            if (System.nanoTime() >= deadline) return false;
            frame();
        }
    }

    private static String fmt(float v) {
        return v == Math.rint(v) ? Integer.toString((int) v) : Float.toString(v);
    }

    /** This process's resident memory (the library's with the VM's) in kB, -1 when it cannot be read. */
    private static long residentKilobytes() {
        try {
            for (String line : Files.readAllLines(Paths.get("/proc/self/status"), StandardCharsets.UTF_8)) {
                if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        } catch (IOException | NumberFormatException e) {
            return -1;
        }
        return -1;
    }

    /** Steps frames until the condition holds (true) or the deadline passes (false). */
    private boolean frameUntil(long deadline, Condition condition) {
        for (;;) {
            if (condition.holds()) return true;
            if (System.nanoTime() >= deadline) return false;
            frame();
        }
    }

    /** One frame: step the engine, forward what happened, wait for the next frame's time. */
    private void frame() {
        long begin = System.nanoTime();
        EngineRenderer.nativeRender(FRAME_SECONDS);
        observe();
        long left = FRAME_NANOS - (System.nanoTime() - begin);
        if (left > 0 && !fast) {
            try {
                Thread.sleep(left / 1_000_000L, (int) (left % 1_000_000L));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }

    private void observe() {
        String[] lines = EngineHost.nativeTakeLog();
        if (lines != null) printLibrary(lines);
        String transcript = TolmiraPlatformJNI.transcriptLog();
        if (!transcript.isEmpty()) {
            String[] all = transcript.split("\n", -1);
            for (int i = sdkSeen; i < all.length; ++i) {
                sdkLines.add(all[i]);
                emit("sdk  | " + all[i]);
            }
            sdkSeen = all.length;
        }
        int[] raised = EngineHost.nativeTakeEvents();
        if (raised != null) {
            // Repeats in a row (a reply per room, say) are one line.
            for (int i = 0; i < raised.length; ) {
                int id = raised[i];
                int times = 0;
                for (; i < raised.length && raised[i] == id; ++i, ++times) events.add(id);
                String name = eventNames.computeIfAbsent(id, EngineHost::nativeEventName);
                if (page) {
                    gather(pendingEvents, id + (name == null || name.isEmpty() ? "" : " " + name), times);
                    continue;
                }
                emit("event| hall event " + id + (name == null || name.isEmpty() ? "" : " (" + name + ")")
                        + (times > 1 ? "   (" + times + " times)" : ""));
            }
        }
        long key = EngineHost.nativeRunningSceneKey();
        if (key != 0 && key != sceneKey) {
            sceneKey = key;
            enteredScene = EngineHost.nativeSceneId();
            enteredName = EngineHost.nativeRunningScene();
            scenesEntered.add(enteredScene);
            emit(String.format("== %.1f s: scene %d entered (%s)", elapsed(), enteredScene, enteredName));
            if (dumps) printDump("screen of scene " + enteredScene, false, "scene-" + enteredScene);
        }
    }

    /** The library's records of one frame: each kept for wait-log, printed as the transcript shows them. */
    private void printLibrary(String[] lines) {
        String pending = null;
        int repeats = 0;
        for (String line : lines) {
            libLines.add(line);
            if (!verbose && !SAYS_WHAT_HAPPENED.matcher(line).find()) {
                ++libNotShown;
                lastNotShown.addLast(line);
                if (lastNotShown.size() > HIDDEN_LINES_KEPT) lastNotShown.removeFirst();
                continue;
            }
            if (line.equals(pending)) {
                ++repeats;
                continue;
            }
            printLibraryLine(pending, repeats);
            pending = line;
            repeats = 1;
        }
        printLibraryLine(pending, repeats);
    }

    private void printLibraryLine(String line, int times) {
        if (line == null) return;
        Matcher sent = SENT.matcher(line);
        if (sent.matches()) {
            int id = Integer.parseInt(sent.group(1));
            String name = commandNames.computeIfAbsent(id, EngineHost::nativeCommandName);
            if (page) {
                gather(pendingSent, id + (name.isEmpty() ? "" : " " + name), times);
                return;
            }
            if (!name.isEmpty()) line += " (" + name + ")";
        }
        // A record may span lines (a downloaded file, say): each gets the prefix.
        emit("lib  | " + line.replace("\n", "\nlib  |   ") + (times > 1 ? "   (" + times + " times)" : ""));
    }

    private boolean screenHolds(String text) {
        String dump = EngineHost.nativeDump(false);
        return dump != null && dump.contains(text);
    }

    private boolean matchScene(int id) {
        for (int i = sceneCursor; i < scenesEntered.size(); ++i) {
            if (scenesEntered.get(i) == id) {
                sceneCursor = i + 1;
                return true;
            }
        }
        return false;
    }

    private boolean matchEvent(int id) {
        for (int i = eventCursor; i < events.size(); ++i) {
            if (events.get(i) == id) {
                eventCursor = i + 1;
                return true;
            }
        }
        return false;
    }

    private boolean matchLib(String text) {
        for (int i = libCursor; i < libLines.size(); ++i) {
            if (libLines.get(i).contains(text)) {
                libCursor = i + 1;
                return true;
            }
        }
        return false;
    }

    /** A dev-server log line (after the last one matched) holding the text; the line is said. */
    private boolean matchSrv(String text) {
        readServerLog();
        for (int i = srvCursor; i < srvLines.size(); ++i) {
            if (srvLines.get(i).contains(text)) {
                srvCursor = i + 1;
                say("the dev server logged: " + srvLines.get(i));
                return true;
            }
        }
        failure = "the dev server has logged no line holding \"" + text + "\" (it writes its log within 0.1 s)";
        return false;
    }

    /** A dev-server log line from the start of the log holding the text; the last match stays where it is. */
    private boolean matchSrvEver(String text) {
        readServerLog();
        for (String line : srvLines) {
            if (line.contains(text)) {
                say("the dev server logged: " + line);
                return true;
            }
        }
        failure = "the dev server has logged no line holding \"" + text + "\" since it started";
        return false;
    }

    /**
     * The step no-srv: for its whole time, no dev-server line after the last one matched holds the
     * text (a refused claim is credited nothing); fails at the first that does.
     */
    private boolean noSrv(Step step, long deadline) {
        while (System.nanoTime() < deadline) {
            frame();
            readServerLog();
            for (int i = srvCursor; i < srvLines.size(); ++i) {
                if (srvLines.get(i).contains(step.argument)) {
                    failure = "the dev server logged: " + srvLines.get(i);
                    return false;
                }
            }
        }
        // The lines written up to the end of the time (the server writes within 0.1 s).
        srvLastRead = 0;
        readServerLog();
        for (int i = srvCursor; i < srvLines.size(); ++i) {
            if (srvLines.get(i).contains(step.argument)) {
                failure = "the dev server logged: " + srvLines.get(i);
                return false;
            }
        }
        say("the dev server logged no line holding \"" + step.argument + "\" in " + fmt((float) step.timeoutSeconds) + " s");
        return true;
    }

    /** Takes the lines the dev server added to its log file since the last read (a partial last line waits). */
    private void readServerLog() {
        long now = System.nanoTime();
        if (now - srvLastRead < SERVER_LOG_POLL_NANOS) return;
        srvLastRead = now;
        byte[] bytes;
        try (RandomAccessFile file = new RandomAccessFile(serverLogPath, "r")) {
            long length = file.length();
            if (length <= srvOffset) return;
            bytes = new byte[(int) Math.min(length - srvOffset, 16L << 20)];
            file.seek(srvOffset);
            file.readFully(bytes);
        } catch (IOException e) {
            return;  // not written yet
        }
        // Whole lines only: a line (or a character) the server is still writing is read next time.
        int end = bytes.length;
        while (end > 0 && bytes[end - 1] != '\n') --end;
        if (end == 0) return;
        srvOffset += end;
        String text = new String(bytes, 0, end - 1, StandardCharsets.UTF_8);
        for (String line : text.split("\n", -1)) srvLines.add(line);
    }

    private boolean matchSdk(String text) {
        for (int i = sdkCursor; i < sdkLines.size(); ++i) {
            if (sdkLines.get(i).contains(text)) {
                sdkCursor = i + 1;
                return true;
            }
        }
        return false;
    }

    /**
     * The running scene's dump under the title: into the transcript, or with --screens into a file of
     * its own beside the screen's picture (`what` names both), the transcript saying where.
     */
    private void printDump(String title, boolean hidden, String what) {
        String dump = EngineHost.nativeDump(hidden);
        if (dump == null || dump.isEmpty()) {
            emit("   -- " + title + " --");
            emit("   (no scene)");
            return;
        }
        if (screensDir != null) {
            String saved = saveScreen(title, what, dump);
            // The screen at a failure stays in the transcript too: it is what the reader looks for.
            if (saved != null) {
                emit("   -- " + title + ": " + describeDump(dump) + "; " + saved + " --");
                if (!what.equals("failure")) return;
            }
        }
        emit("   -- " + title + " --");
        for (String line : dump.split("\n")) emit("   " + line);
    }

    /** "212 nodes shown, 3 hidden subtrees (40 nodes) left out" of a dump. */
    private static String describeDump(String dump) {
        String[] lines = dump.split("\n");
        int shown = lines.length;
        String left = "";
        Matcher m = Pattern.compile("^\\((\\d+) hidden subtrees?, (\\d+) nodes?, left out\\)$").matcher(lines[lines.length - 1]);
        if (m.matches()) {
            --shown;
            left = ", " + m.group(1) + " hidden subtree" + (m.group(1).equals("1") ? "" : "s") + " (" + m.group(2)
                    + " nodes) left out";
        }
        return shown + " nodes shown" + left;
    }

    /**
     * Writes the dump and the picture of the running scene as NN-what.txt and NN-what.svg in the
     * --screens folder and rewrites its index page; says where they went, or null when they could not
     * be written (the dump then goes to the transcript).
     */
    private String saveScreen(String title, String what, String dump) {
        String name = String.format("%02d-%s", screens.size() + 1, what);
        String heading = String.format("%s (%.1f s%s)", title, elapsed(), stepNumber > 0 ? ", step " + stepNumber : "");
        try {
            Files.write(Paths.get(screensDir, name + ".txt"), dump.getBytes(StandardCharsets.UTF_8));
            Files.write(Paths.get(screensDir, name + ".svg"),
                        EngineHost.nativePicture(heading).getBytes(StandardCharsets.UTF_8));
            screens.add(new String[] {name, heading});
            StringBuilder index = new StringBuilder();
            index.append("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screens</title>")
                 .append("<style>body{font-family:sans-serif}img{max-width:100%;border:1px solid #888}</style>")
                 .append("</head><body>\n<h1>Screens of the run</h1>\n");
            for (String[] screen : screens)
                // The picture opened on its own shows each node's dump line under the pointer.
                index.append("<h2>").append(screen[0]).append(": ").append(htmlText(screen[1])).append("</h2>\n<p><a href=\"")
                     .append(screen[0]).append(".txt\">dump</a>, <a href=\"").append(screen[0])
                     .append(".svg\">picture</a></p>\n<a href=\"").append(screen[0]).append(".svg\"><img src=\"")
                     .append(screen[0]).append(".svg\" alt=\"").append(htmlText(screen[1])).append("\"></a>\n");
            index.append("</body></html>\n");
            Files.write(Paths.get(screensDir, "index.html"), index.toString().getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            say("cannot write the screen " + name + " into " + screensDir + ": " + e.getMessage());
            return null;
        }
        return "picture " + name + ".svg, dump " + name + ".txt";
    }

    private static String htmlText(String text) {
        return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
    }

    private String describeEntered() {
        return enteredScene < 0 && enteredName.isEmpty() ? "none" : enteredScene + " (" + enteredName + ")";
    }

    private double elapsed() {
        return (System.nanoTime() - startNanos) / 1e9;
    }

    /** A line of the transcript; with --page, the events and commands gathered before it come first. */
    private void emit(String line) {
        flushPending();
        out.println(line);
    }

    private void flushPending() {
        printGathered("event| ", "hall events ", pendingEvents);
        printGathered("lib  | ", "sent ", pendingSent);
    }

    /** Adds an item that happened that many times; the same item again in a row adds to its count. */
    private static void gather(List<String[]> items, String item, int times) {
        String[] last = items.isEmpty() ? null : items.get(items.size() - 1);
        if (last != null && last[0].equals(item))
            last[1] = Integer.toString(Integer.parseInt(last[1]) + times);
        else
            items.add(new String[] {item, Integer.toString(times)});
    }

    /** The items as one line after the prefix and the heading, wrapped at the page's width. */
    private void printGathered(String prefix, String heading, List<String[]> items) {
        if (items.isEmpty()) return;
        StringBuilder line = new StringBuilder(prefix).append(heading);
        for (int k = 0; k < items.size(); ++k) {
            String[] gathered = items.get(k);
            String item = gathered[0] + (gathered[1].equals("1") ? "" : " x" + gathered[1]) + (k + 1 < items.size() ? "," : "");
            if (line.length() + 1 + item.length() > PAGE_WIDTH && line.length() > prefix.length() + heading.length()) {
                out.println(line);
                line = new StringBuilder(prefix).append("  ");
            } else if (k > 0) {
                line.append(' ');
            }
            line.append(item);
        }
        out.println(line);
        items.clear();
    }

    private void say(String text) {
        emit(String.format("host | %.1f s: %s", elapsed(), text));
    }

    private interface Condition {
        boolean holds();
    }

    /** One try of a step that acts: "" when it was done, else why not. */
    private interface Attempt {
        String run();
    }

    /**
     * One scenario line: a step's name, its argument as written (inner spaces kept), an optional
     * time-out written last as "<n>s" (default 30 s), then perhaps a comment (" # what the step is
     * for", said with the step). Blank lines and lines starting with '#' are skipped. host/README.md
     * lists the steps and what each waits for, checks or does.
     */
    static final class Step {
        final String text;
        final String kind;
        final String argument;
        final String field;
        final int number;
        final float x;
        final float y;
        final double timeoutSeconds;
        final String comment;

        private Step(String text, String kind, String argument, String field, int number, float x, float y,
                     double timeoutSeconds, String comment) {
            this.comment = comment;
            this.text = text;
            this.kind = kind;
            this.argument = argument;
            this.field = field;
            this.number = number;
            this.x = x;
            this.y = y;
            this.timeoutSeconds = timeoutSeconds;
        }

        // The words after the step's name: its argument as written, then perhaps a time-out ("20s").
        private static final Pattern ARGUMENT_AND_TIMEOUT =
                Pattern.compile("(?:(.*?)\\s+)?(\\d+(?:\\.\\d+)?)s|(.*)", Pattern.DOTALL);

        // A comment after a step ("tap btnSevenOk 10s  # takes the seven-day gift"): what it is for.
        private static final Pattern TRAILING_COMMENT = Pattern.compile("\\s+#\\s+(.*)$");

        static Step parse(String raw, int lineNumber) {
            String line = raw.strip();
            if (line.isEmpty() || line.startsWith("#")) return null;
            String comment = "";
            Matcher c = TRAILING_COMMENT.matcher(line);
            if (c.find()) {
                comment = c.group(1).strip();
                line = line.substring(0, c.start()).strip();
            }
            String[] head = line.split("\\s+", 2);
            String kind = head[0];
            String rest = head.length > 1 ? head[1] : "";
            // The argument keeps its inner spaces as written ("x3  300" stays two spaces).
            Matcher m = ARGUMENT_AND_TIMEOUT.matcher(rest);
            m.matches();
            double timeout = 30;
            boolean timed = m.group(2) != null;
            String argument;
            if (timed) {
                timeout = Double.parseDouble(m.group(2));
                argument = m.group(1) == null ? "" : m.group(1);
            } else {
                argument = m.group(3);
            }
            String field = "";
            int number = 0;
            float x = 0;
            float y = 0;
            switch (kind) {
                case "touch": {
                    String[] xy = argument.split("\\s+");
                    try {
                        if (xy.length != 2) throw new NumberFormatException();
                        x = Float.parseFloat(xy[0]);
                        y = Float.parseFloat(xy[1]);
                    } catch (NumberFormatException e) {
                        throw new IllegalArgumentException("line " + lineNumber + ": write touch as: touch 480 288");
                    }
                    break;
                }
                case "type": {
                    String[] nameText = argument.split("\\s+", 2);
                    if (nameText.length < 2 || nameText[0].isEmpty())
                        throw new IllegalArgumentException("line " + lineNumber + ": write type as: type NAME TEXT");
                    field = nameText[0];
                    argument = nameText[1];
                    break;
                }
                case "drag": {
                    String[] nameXy = argument.split("\\s+");
                    try {
                        if (nameXy.length != 3) throw new NumberFormatException();
                        field = nameXy[0];
                        x = Float.parseFloat(nameXy[1]);
                        y = Float.parseFloat(nameXy[2]);
                    } catch (NumberFormatException e) {
                        throw new IllegalArgumentException("line " + lineNumber
                                + ": write drag as: drag NAME X Y (X Y in screen pixels)");
                    }
                    break;
                }
                case "wait-scene":
                case "wait-event":
                    try {
                        number = Integer.parseInt(argument);
                    } catch (NumberFormatException e) {
                        throw new IllegalArgumentException("line " + lineNumber + ": " + kind + " needs a number");
                    }
                    break;
                case "not-over": {
                    String[] names = argument.split("\\s+");
                    if (names.length != 2 || names[0].isEmpty())
                        throw new IllegalArgumentException("line " + lineNumber + ": write not-over as: not-over NAME OTHER");
                    field = names[0];
                    argument = names[1];
                    break;
                }
                case "no-srv":
                    if (argument.isEmpty() || !timed)
                        throw new IllegalArgumentException("line " + lineNumber + ": write no-srv as: no-srv TEXT 3s");
                    break;
                case "wait-node":
                case "absent":
                case "tap":
                    // A node's name or path holds no space: "tap NAME 5" is a time-out without its unit.
                    if (argument.isEmpty())
                        throw new IllegalArgumentException("line " + lineNumber + ": " + kind + " needs a node's name or path");
                    if (argument.matches(".*\\s\\d+(\\.\\d+)?"))
                        throw new IllegalArgumentException("line " + lineNumber + ": write the time-out with its unit: "
                                + kind + " " + argument.replaceAll("\\s+(\\S+)$", " $1s"));
                    if (argument.matches(".*\\s.*"))
                        throw new IllegalArgumentException("line " + lineNumber + ": " + kind
                                + " takes one node name or path (no spaces), not \"" + argument + "\"");
                    break;
                case "wait-log":
                case "wait-srv":
                case "wait-srv-ever":
                case "wait-sdk":
                case "wait-screen":
                    if (argument.isEmpty())
                        throw new IllegalArgumentException("line " + lineNumber + ": " + kind + " needs a text");
                    break;
                case "sleep":
                    if (!argument.isEmpty() || !timed)
                        throw new IllegalArgumentException("line " + lineNumber + ": write sleep as: sleep 2s");
                    break;
                case "dump":
                    if (!argument.isEmpty() && !argument.equals("hidden"))
                        throw new IllegalArgumentException("line " + lineNumber + ": write dump as: dump [hidden]");
                    break;
                case "back":
                case "pause":
                case "resume":
                case "memory":
                    if (!argument.isEmpty())
                        throw new IllegalArgumentException("line " + lineNumber + ": " + kind + " takes nothing");
                    break;
                default:
                    throw new IllegalArgumentException("line " + lineNumber + ": unknown step " + kind);
            }
            return new Step(line, kind, argument, field, number, x, y, timeout, comment);
        }
    }
}
