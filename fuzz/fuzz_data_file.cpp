// Fuzz target: arbitrary bytes as a typed number and as a data file, then the whole run.
// Anything may be refused; nothing may crash, leak, overflow, or print a number that is not
// finite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/calculation.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/text_render.h"

namespace {

// libFuzzer saves the input that got here as a crash.
[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fuzz_data_file: %s\n", what);
    std::abort();
}

void NumberParser(std::string_view text) {
    const std::optional<double> v = fidu::form::ParseFieldNumber(text);
    if (v && !(*v - *v == 0)) Fault("a parsed number is not finite");
}

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80);
}

// A report never prints a number that is not finite: no "inf" or "nan" standing as a word.
// The roof's name is the one text typed by the user; it may say anything.
void CheckReport(std::string text, const std::string& name) {
    if (!name.empty())
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), " ");
    for (const std::string_view bad : {"inf", "nan"}) {
        for (std::size_t at = text.find(bad); at != std::string::npos;
             at = text.find(bad, at + 1)) {
            const bool before = at > 0 && Letter(text[at - 1]);
            const bool after = at + bad.size() < text.size() && Letter(text[at + bad.size()]);
            if (!before && !after) Fault("a report shows a number that is not finite");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NumberParser(bytes);
    NumberParser(bytes.substr(0, bytes.find('\n')));

    fidu::form::FormModel model = fidu::form::DefaultFormModel();
    fidu::core::TFiduUlaz input;
    try {
        fidu::form::LoadDataBytes(bytes, "fuzz", model);
        input = fidu::form::FormToInput(model);
    } catch (const fidu::form::FormError&) {
        return 0;  // refused with a message: fine
    }
    fidu::core::TFiduProracun calc;
    calc.DatumIzvjestaja = "1. 1. 2026.";
    if (!calc.Run(input)) {
        if (calc.Greska().empty()) Fault("a refused run without a message");
        return 0;
    }
    CheckReport(fidu::report::ReportToText(calc.Izvjestaj()), input.Naziv);
    return 0;
}
