// The plain-text rendering of a report document.
#pragma once

#include <string>

#include "report/report.h"

namespace fidu::report {

// Every line ends with CR LF, the last included; an empty document gives an empty string.
std::string ReportToText(const TIzvjestaj& doc);

}  // namespace fidu::report
