package com.tolmira.hall;

/**
 * The host program's automation natives, implemented by the host-only library (never by the shipped
 * libgamecore.so): who took a touch, nodes found by name or path and a player's tap or press on them,
 * opening a text input for typing, the running scene (its dump, its name, an identity that changes
 * when another scene takes its place), the scene registry's current scene id, the hall events and
 * their names, the frame count, the heap in use and the library's log records. Touches, the back key
 * and the typed text go through the renderer's public natives (EngineRenderer), as an application's
 * do. All of them must be called on the engine thread.
 */
final class EngineHost {
    private EngineHost() {}

    static native boolean nativeHasNode(String nameOrPath);
    /**
     * A player's tap on the node of that name or path: "" when it was made, else why not (no such node,
     * hidden, disabled, covered by another node, a scene change under way).
     */
    static native String nativePlayerTap(String nameOrPath);
    /** Finger id down on the node, as nativePlayerTap checks it: "" when the node took it, else why not. */
    static native String nativePress(String nameOrPath, int id);
    /** The node's centre in view pixels {x, y}, or null when there is no such node. */
    static native float[] nativeNodeCentre(String nameOrPath);
    /** Who took live touch id ("" when no receiver did). */
    static native String nativeTouchTaker(int id);
    /**
     * Begins editing the text input of that name or path, as a tap on it does (the text then enters
     * through EngineRenderer.nativeTextEntered); false when there is no such text input.
     */
    static native boolean nativeBeginTyping(String nameOrPath);
    /** The running scene's dump; hidden nodes and their subtrees only when includeHidden is true. */
    static native String nativeDump(boolean includeHidden);
    /** Whether the running scene shows a node of that name or path (itself and every ancestor visible). */
    static native boolean nativeShown(String nameOrPath);
    /** "" when the node top is not drawn over the node under (absent, hidden, apart, beneath), else why it is. */
    static native String nativeDrawnOver(String top, String under);
    /** The picture of the running scene's visible nodes: SVG text headed by the title ("" without a scene). */
    static native String nativePicture(String title);
    /** The running scene's name, or "" before the first scene and while a change is under way. */
    static native String nativeRunningScene();
    /** Changes whenever another scene object is running; 0 when none is in place. */
    static native long nativeRunningSceneKey();
    static native long nativeFrameCount();
    /** The bytes of the process's C heap in use (the library's and the VM's native allocations); -1 unknown. */
    static native long nativeHeapInUse();
    /** The log records since the last call, oldest first. */
    static native String[] nativeTakeLog();
    /** The ids of the hall events raised since the last call, oldest first. */
    static native int[] nativeTakeEvents();
    /** The scene registry's current scene id (-1 before the first change). */
    static native int nativeSceneId();
    /** The readable name of a hall event id ("" when the library has none). */
    static native String nativeEventName(int id);
    /** The readable name of a command id the library sends ("" when it has none). */
    static native String nativeCommandName(int id);
}
