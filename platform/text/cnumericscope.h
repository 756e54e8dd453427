#pragma once

#include <locale.h>

namespace qz::text {

// While an object of this class lives, the C library of the calling thread
// writes and reads numbers in the C form (decimal point), whatever locale
// the process took from its environment. For libraries that write machine
// formats through printf (libxlsxwriter's cell values, an ODBC driver's
// texts): under de_DE they would write "295,3" where a file wants "295.3".
// Only this thread is touched; other threads keep their locale.
class CNumericScope
{
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope &) = delete;
    CNumericScope &operator=(const CNumericScope &) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_before = nullptr;
};

} // namespace qz::text
