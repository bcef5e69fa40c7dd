// The host bridge: the engine-facing natives of the host program's Java class
// com.tolmira.hall.EngineHost (touches, the back key, finding and tapping nodes by name, typing into
// a text input found by name, the dump
// (with or without hidden subtrees) and name of the running scene, the frame count and the log
// records). The renderer natives that start
// the engine and step its frames are the library's own; these only drive and observe it.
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
