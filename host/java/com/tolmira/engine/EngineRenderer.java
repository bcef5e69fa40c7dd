package com.tolmira.engine;

/**
 * The engine's renderer natives, implemented by libgamecore.so. The host calls every one of them on
 * its GL thread, which becomes the engine thread (nativeLogToFile may come from any thread).
 *
 * Start and frames: nativeInit when a surface is created (the first one creates and starts the
 * application; later ones change nothing), nativeRender once a frame with the frame's length in
 * seconds, and nativeOnPause / nativeOnResume when the application goes to the background and comes
 * back.
 *
 * Log: nativeLogToFile routes the log to a file of the writable folder besides standard error.
 *
 * Input: nativeTouch for each touch event of the screen, nativeBack for the back key, and
 * nativeTextEntered with the text the player wrote for the text field being edited (a tap on a field
 * begins its editing; the host then shows its keyboard or text dialog).
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /**
     * Starts the application on the first surface: "" when it runs (or already ran), else why it
     * cannot start (a resource root or writable folder that is missing or not usable, named).
     */
    public static native String nativeInit(int width, int height);

    public static native void nativeRender(float seconds);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /**
     * A touch of finger id at (x, y) in view pixels, top-left origin; phase is one of the TOUCH_
     * values. True when it was dispatched (for TOUCH_BEGAN: something on the screen took it).
     */
    public static native boolean nativeTouch(int phase, int id, float x, float y);

    /** The back key. */
    public static native boolean nativeBack();

    /**
     * The text the player entered for the field being edited: it replaces the field's text (the
     * field's maximum length and single-line rule apply) and ends the editing. False when no field is
     * being edited.
     */
    public static native boolean nativeTextEntered(String text);

    /**
     * From now on the library's log records also go to the file of that name in the writable folder,
     * appended, one a line (they always go to standard error too); null or "" stops that. Call it
     * before nativeInit to have the start-up's records. False when the name is not a plain file name
     * or the file cannot be opened. May be called from any thread.
     */
    public static native boolean nativeLogToFile(String fileName);
}
