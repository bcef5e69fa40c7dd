// The host bridge: the engine-facing natives of the test host's Java class
// com.tolmira.hall.EngineHost (finding nodes by name, a player's tap or press on them, who took a
// touch, opening a text input found by name for typing, the dump (with or without hidden subtrees)
// and name of the running scene, the frame count, the heap in use and the log records). It belongs to
// the host's automation: only the host-only library and the host's own fixture link it, never the
// shipped library. Touches, the back key and the typed text enter through the renderer's public
// natives (engine/jni/RendererNatives.h), as an application's do.
//
// Every native runs on the host's engine thread (the thread that started the renderer and steps
// frames); a call that finds nothing returns false, "" or an empty array, with a log line where the
// automation entry gives one. The functions are exported with their JNI names; hostBridgeLinked
// exists so that the shared library that packs the engine keeps them (call or reference it once).
#pragma once

namespace engine {

// Does nothing; referencing it pulls the bridge's natives into a library linked with the engine.
void hostBridgeLinked();

}  // namespace engine
