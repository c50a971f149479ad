// fidu-calc run as a user runs it, for the command-line tests: its standard output, standard
// error and exit status, in a scratch folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "text/file_io.h"

namespace fidu::cli::test {

struct Result {
    int status = -1;
    std::string out, err;
};

// A fresh folder named by the process and the running test, so parallel tests never share one.
inline std::filesystem::path TestDir(const std::string& prefix) {
    const std::filesystem::path d =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(d);
    return d;
}

// fidu-calc with the arguments (shell words); its standard error goes through a file in dir.
inline Result RunCalc(const std::filesystem::path& dir, const std::string& args) {
    const std::filesystem::path errFile = dir / "stderr.txt";
    const std::string cmd = std::string(FIDU_CALC) + " " + args + " 2>" + errFile.string();
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = fidu::text::ReadFileBytes(errFile);
    return r;
}

}  // namespace fidu::cli::test
