package hall.jnitest;

import java.util.Set;

/** Static methods the JNI test calls from native code. */
public final class Echo {
    private Echo() {}

    public static String greet(String who) {
        return "hello " + who;
    }

    public static String nothing() {
        return null;
    }

    /** Length in UTF-16 units, so the test sees how a native text arrived. */
    public static int units(String text) {
        return text.length();
    }

    public static String fail() {
        throw new IllegalStateException("boom");
    }

    public static long currentThreadId() {
        return Thread.currentThread().getId();
    }

    public static boolean threadAlive(long id) {
        Set<Thread> threads = Thread.getAllStackTraces().keySet();
        for (Thread t : threads) {
            if (t.getId() == id) return true;
        }
        return false;
    }
}
