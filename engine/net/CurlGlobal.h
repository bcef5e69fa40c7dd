// libcurl's process-wide state.
//
// libcurl must be initialised once per process before any thread uses it, and its global clean-up
// must not run while another thread may still hold an easy handle. Every user of libcurl in the
// process (the HTTP client here, file downloads elsewhere) calls ensureCurlInitialised() before it
// creates an easy handle; the state is set up on the first call and never torn down.
// Thread-safe. Returns false (and logs once) when libcurl cannot be initialised.
#pragma once

namespace engine {

bool ensureCurlInitialised();

}  // namespace engine
