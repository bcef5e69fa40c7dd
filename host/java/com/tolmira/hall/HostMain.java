package com.tolmira.hall;

import com.tolmira.engine.EngineRenderer;
import com.tolmira.platform.TolmiraPlatformJNI;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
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
 *                 [--verbose] [--fast]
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
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            boolean hasValue = i + 1 < args.length;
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
                if (maxSeconds <= 0) return usage("--max-seconds needs a positive number");
            } else if (a.equals("--quiet-dumps")) {
                dumps = false;
            } else if (a.equals("--verbose")) {
                verbose = true;
            } else if (a.equals("--fast")) {
                fast = true;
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
                out.println("host | cannot read the scenario " + scenarioPath + ": " + e.getMessage());
                return 2;
            } catch (IllegalArgumentException e) {
                out.println("host | scenario " + scenarioPath + ": " + e.getMessage());
                return 2;
            }
        }
        if (profile != null && !TolmiraPlatformJNI.loadProfile(profile)) {
            out.println("host | cannot read the platform profile " + profile);
            return 2;
        }

        say("loading " + library);
        System.load(Paths.get(library).toAbsolutePath().toString());
        say("starting the renderer with a " + WIDTH + " x " + HEIGHT + " surface");
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        observe();

        long deadline = startNanos + maxSeconds * 1_000_000_000L;
        for (int i = 0; i < steps.size(); ++i) {
            Step step = steps.get(i);
            say("step " + (i + 1) + ": " + step.text);
            long stepStart = System.nanoTime();
            long stepDeadline = Math.min(deadline, stepStart + (long) (step.timeoutSeconds * 1e9));
            boolean ok = perform(step, stepDeadline);
            double took = (System.nanoTime() - stepStart) / 1e9;
            if (!ok) {
                boolean overall = System.nanoTime() >= deadline;
                say(String.format("FAILED step %d (%s) after %.1f s%s", i + 1, step.text, took,
                                  overall ? ": the run's time (" + maxSeconds + " s) is up" : ""));
                say("the last scene entered: " + describeEntered());
                printDump("the screen at the failure", false);
                if (!lastNotShown.isEmpty()) {
                    out.println("   -- the last library log records not shown --");
                    for (String line : lastNotShown) out.println("   lib  | " + line.replace("\n", "\n   lib  |   "));
                }
                sayNotShown();
                return 1;
            }
            say(String.format("step %d passed (%.1f s)", i + 1, took));
        }
        say(steps.isEmpty() ? "no scenario: started and stopping" : "scenario passed, " + steps.size() + " steps");
        sayNotShown();
        return 0;
    }

    private void sayNotShown() {
        if (libNotShown > 0)
            say(libNotShown + " library log records not shown (--verbose shows every record)");
    }

    private int usage(String problem) {
        out.println("host | " + problem);
        out.println("usage: HostMain --library PATH [--scenario FILE] [--profile FILE] [--max-seconds N]"
                + " [--quiet-dumps] [--verbose] [--fast]");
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
                printDump("the screen holding " + step.argument, false);
                return true;
            case "tap":
                return frameUntil(deadline, () -> EngineHost.nativeHasNode(step.argument)
                        && EngineHost.nativeRunningSceneKey() != 0 && EngineHost.nativeTap(step.argument));
            case "type": {
                // The field appears as the tap's node does; then the text goes in once.
                if (!frameUntil(deadline, () -> EngineHost.nativeHasNode(step.field)
                        && EngineHost.nativeRunningSceneKey() != 0)) return false;
                boolean typed = EngineHost.nativeType(step.field, step.argument);
                frame();
                return typed;
            }
            case "touch": {
                // A finger down and up at a point of the screen, in pixels from the top left.
                boolean dispatched = EngineHost.nativeTouch(EngineHost.TOUCH_BEGAN, 1, step.x, step.y);
                frame();
                EngineHost.nativeTouch(EngineHost.TOUCH_ENDED, 1, step.x, step.y);
                frame();
                return dispatched;
            }
            case "back":
                EngineHost.nativeBack();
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
                          !step.argument.isEmpty());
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
                out.println("sdk  | " + all[i]);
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
                out.println("event| hall event " + id + (name == null || name.isEmpty() ? "" : " (" + name + ")")
                        + (times > 1 ? "   (" + times + " times)" : ""));
            }
        }
        long key = EngineHost.nativeRunningSceneKey();
        if (key != 0 && key != sceneKey) {
            sceneKey = key;
            enteredScene = EngineHost.nativeSceneId();
            enteredName = EngineHost.nativeRunningScene();
            scenesEntered.add(enteredScene);
            out.println(String.format("== %.1f s: scene %d entered (%s)", elapsed(), enteredScene, enteredName));
            if (dumps) printDump("screen of scene " + enteredScene, false);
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
        // A record may span lines (a downloaded file, say): each gets the prefix.
        out.println("lib  | " + line.replace("\n", "\nlib  |   ") + (times > 1 ? "   (" + times + " times)" : ""));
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

    private boolean matchSdk(String text) {
        for (int i = sdkCursor; i < sdkLines.size(); ++i) {
            if (sdkLines.get(i).contains(text)) {
                sdkCursor = i + 1;
                return true;
            }
        }
        return false;
    }

    private void printDump(String title, boolean hidden) {
        String dump = EngineHost.nativeDump(hidden);
        out.println("   -- " + title + " --");
        if (dump == null || dump.isEmpty()) {
            out.println("   (no scene)");
            return;
        }
        for (String line : dump.split("\n")) out.println("   " + line);
    }

    private String describeEntered() {
        return enteredScene < 0 && enteredName.isEmpty() ? "none" : enteredScene + " (" + enteredName + ")";
    }

    private double elapsed() {
        return (System.nanoTime() - startNanos) / 1e9;
    }

    private void say(String text) {
        out.println(String.format("host | %.1f s: %s", elapsed(), text));
    }

    private interface Condition {
        boolean holds();
    }

    /**
     * One scenario line: a command, its argument and an optional time-out written last as "<n>s"
     * (default 30 s). Blank lines and lines starting with '#' are skipped.
     *
     *   wait-scene N      until scene N of the registry is entered (after the last entry matched)
     *   wait-event N      until hall event N is raised (after the last one matched)
     *   wait-log TEXT     until a log record (after the last one matched) holds TEXT
     *   wait-sdk TEXT     until a platform SDK line of the transcript (after the last one matched) holds
 *                     TEXT: a call with its answer ("action 4 (toast) Bye -> \"\"") or a later
 *                     answer ("login answered 1 (success) {...}")
     *   wait-node NAME    until the running scene has a node of that name or path
     *   wait-screen TEXT  until what the running scene shows holds TEXT (a label's text, "tag=2017";
 *                     hidden nodes do not count)
     *   tap NAME          as wait-node, then taps its centre; NAME[k] is the k-th node of that name
 *                     (list entries that share their layout's name: tap PlayTypeItem[2])
     *   type NAME TEXT    as wait-node, then enters TEXT (the rest of the line, single spaces between
 *                     its words) into the text input NAME, as a player would: the field's text is
 *                     replaced and editing ends; fails at once when NAME is no text input
 *   touch X Y         a finger down and up at screen pixel (X, Y), top-left origin; fails when
     *                     the touch could not be dispatched (a scene change under way)
     *   back | pause | resume
 *   dump [hidden]     prints the running scene's dump; "hidden" includes hidden nodes
     *   memory            prints the host process's resident memory (the library's with the VM's)
     *   sleep Ns          steps frames for N seconds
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

        private Step(String text, String kind, String argument, String field, int number, float x, float y,
                     double timeoutSeconds) {
            this.text = text;
            this.kind = kind;
            this.argument = argument;
            this.field = field;
            this.number = number;
            this.x = x;
            this.y = y;
            this.timeoutSeconds = timeoutSeconds;
        }

        static Step parse(String raw, int lineNumber) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith("#")) return null;
            String[] words = line.split("\\s+");
            String kind = words[0];
            int last = words.length;
            double timeout = 30;
            if (last > 1 && words[last - 1].matches("\\d+(\\.\\d+)?s")) {
                String w = words[last - 1];
                timeout = Double.parseDouble(w.substring(0, w.length() - 1));
                --last;
            }
            StringBuilder arg = new StringBuilder();
            for (int i = 1; i < last; ++i) {
                if (arg.length() > 0) arg.append(' ');
                arg.append(words[i]);
            }
            String argument = arg.toString();
            String field = "";
            int number = 0;
            float x = 0;
            float y = 0;
            switch (kind) {
                case "touch": {
                    String[] xy = argument.split(" ");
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
                    int space = argument.indexOf(' ');
                    if (space <= 0)
                        throw new IllegalArgumentException("line " + lineNumber + ": write type as: type NAME TEXT");
                    field = argument.substring(0, space);
                    argument = argument.substring(space + 1);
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
                case "wait-log":
                case "wait-sdk":
                case "wait-node":
                case "wait-screen":
                case "tap":
                    if (argument.isEmpty())
                        throw new IllegalArgumentException("line " + lineNumber + ": " + kind + " needs a text");
                    break;
                case "sleep":
                    if (!argument.isEmpty() || last == words.length)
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
            return new Step(line, kind, argument, field, number, x, y, timeout);
        }
    }
}
