// The engine's natives of its renderer class com.tolmira.engine.EngineRenderer: the host application
// forwards the screen's touches, the back key and the text the player entered through them
// (engine/input/HostInput.h), on the thread that steps frames (the engine thread), and may route the
// log to a file in the writable folder (nativeLogToFile, any thread). The natives that start the
// engine and step its frames belong to the library that carries the application.
//
// The natives are exported with their JNI names. A shared library that packs the engine keeps them
// by calling rendererInputLinked once (a static library gives a library only what it references).
#pragma once

namespace engine {

// Does nothing; calling it pulls the renderer's input natives into the library.
void rendererInputLinked();

}  // namespace engine
