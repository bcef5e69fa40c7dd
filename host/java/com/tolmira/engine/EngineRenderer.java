package com.tolmira.engine;

/**
 * The engine's renderer natives, implemented by libgamecore.so. The host calls them on its GL thread,
 * which becomes the engine thread: nativeInit when a surface is created (the first one creates and
 * starts the application; later ones change nothing), nativeRender once a frame with the frame's
 * length in seconds, and nativeOnPause / nativeOnResume when the application goes to the background
 * and comes back.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender(float seconds);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
