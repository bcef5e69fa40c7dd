// The test server's library (cpp-httplib) is prebuilt without ThreadSanitizer, so its own threads'
// hand-offs are invisible to it; races reported inside that library are not ours to judge.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
