// Reads RTF documents of the kind help texts use: groups, control words with parameters, font and
// colour tables, \par, \b, \cf, \fs, \f, \plain, \pard, \tab, \emdash and friends, escaped and hex
// characters, \u with \uc, \bin data and destinations that are skipped. Bytes are taken as Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/core/comctrls.h"

namespace ui {

class ERtfError : public Exception {
public:
    ERtfError(size_t offset, const std::string& message)
            : Exception("RTF byte " + std::to_string(offset) + ": " + message), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// Throws ERtfError, naming the byte where the fault lies, for text that is not RTF or is nested too deeply;
// everything else is read as well as it can be.
TRichDocument ReadRtf(std::string_view rtf);

}  // namespace ui
