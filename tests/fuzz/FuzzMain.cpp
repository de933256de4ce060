// libFuzzer's entry for one target, chosen when the fuzzer is built
// (CUPTOSS_FUZZ_TARGET, its name among fuzz::AllTargets()).
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static const fuzz::Target check = [] {
        for (const fuzz::NamedTarget& t : fuzz::AllTargets())
            if (t.name == CUPTOSS_FUZZ_TARGET) return t.check;
        std::fprintf(stderr, "no fuzz target is named %s\n", CUPTOSS_FUZZ_TARGET);
        std::abort();
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto broken = check(input)) {
        std::fprintf(stderr, "%s: %s\n", CUPTOSS_FUZZ_TARGET, broken->c_str());
        std::abort();
    }
    return 0;
}
