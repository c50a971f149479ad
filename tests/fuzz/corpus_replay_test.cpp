// The fuzzer's seed corpus replayed through its target in the ordinary (sanitizer) test build,
// so the inputs that once went wrong stay fixed even where clang's libFuzzer is not built.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "text/file_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

TEST(FuzzCorpus, EverySeedAndExamplePassesTheTarget) {
    int files = 0;
    for (const char* dir : {"fuzz/corpus", "examples"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(FIDU_SOURCE_DIR) / dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string bytes = fidu::text::ReadFileBytes(entry.path());
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size()),
                      0);
            ++files;
        }
    }
    EXPECT_GE(files, 20);
}
