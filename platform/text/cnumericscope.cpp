#include "platform/text/cnumericscope.h"

namespace qz::text {

CNumericScope::CNumericScope()
{
    // the thread's present categories, only the numbers set to C
    locale_t basis = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (!basis)
        return;
    m_c = newlocale(LC_NUMERIC_MASK, "C", basis);
    if (!m_c) {
        freelocale(basis);
        return;
    }
    m_before = uselocale(m_c);
}

CNumericScope::~CNumericScope()
{
    if (!m_c)
        return;
    uselocale(m_before);
    freelocale(m_c);
}

} // namespace qz::text
