package hall.halltest;

/** Loads a native library on behalf of a test that started the VM itself. */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) {
        System.load(path);
    }
}
