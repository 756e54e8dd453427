#include "widgets/forms/baranimation.h"

namespace qz {

void BarAnimation::advance()
{
    switch (m_phase) {
    case 0: // grows to the right
        m_end += m_step;
        if (m_end > m_width) {
            m_end = m_width;
            m_phase = 1;
        }
        break;
    case 1: // empties from the left
        m_start += m_step;
        if (m_start >= m_end) {
            m_start = m_end;
            m_phase = 2;
        }
        break;
    case 2: // grows back to the left
        m_start -= m_step;
        if (m_start <= 0) {
            m_start = 0;
            m_phase = 3;
        }
        break;
    default: // empties towards the left
        m_end -= m_step;
        if (m_end <= 0) {
            m_end = 0;
            m_phase = 0;
        }
        break;
    }
}

} // namespace qz
