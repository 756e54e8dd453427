#include "widgets/controls/tqzfarbverlauf.h"

#include "core/calcrout.h"
#include "core/tstandardeinstellungen.h"

#include <array>

namespace {

TQZFarbverlauf::Systemfarbe &installed()
{
    static TQZFarbverlauf::Systemfarbe aufloesung;
    return aufloesung;
}

// The classic default system colours by index (0x00BBGGRR).
qint32 classicSystemColour(int index)
{
    static constexpr std::array<qint32, 25> colours {
        0xC0C0C0, // scroll bar
        0x808000, // desktop
        0x800000, // active caption
        0x808080, // inactive caption
        0xC0C0C0, // menu
        0xFFFFFF, // window
        0x000000, // window frame
        0x000000, // menu text
        0x000000, // window text
        0xFFFFFF, // caption text
        0xC0C0C0, // active border
        0xC0C0C0, // inactive border
        0x808080, // application workspace
        0x800000, // highlight
        0xFFFFFF, // highlight text
        0xC0C0C0, // button face
        0x808080, // button shadow
        0x808080, // grey text
        0x000000, // button text
        0xC0C0C0, // inactive caption text
        0xFFFFFF, // button highlight
        0x000000, // 3D dark shadow
        0xDFDFDF, // 3D light
        0x000000, // hint text
        0xE1FFFF, // hint background
    };
    return index >= 0 && index < int(colours.size()) ? colours[size_t(index)] : 0;
}

int channel(qint32 colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

} // namespace

TQZFarbverlauf::TQZFarbverlauf(qint32 startfarbe, qint32 endfarbe)
    : m_endfarbe(endfarbe)
    , m_startfarbe(startfarbe)
{ }

void TQZFarbverlauf::SetSystemfarbe(Systemfarbe aufloesung)
{
    installed() = std::move(aufloesung);
}

qint32 TQZFarbverlauf::Farbwert(qint32 farbe)
{
    if (!(farbe & qz::kSystemColour))
        return farbe & 0xFFFFFF;
    if (installed())
        return installed()(farbe) & 0xFFFFFF;
    return classicSystemColour(farbe & 0xFF);
}

qint32 TQZFarbverlauf::GetFarbe(int i) const
{
    if (i <= 0)
        return m_startfarbe;
    if (i >= m_stufen)
        return m_endfarbe;
    const qint32 s = Farbwert(m_startfarbe);
    const qint32 e = Farbwert(m_endfarbe);
    qint32 out = 0;
    for (int shift : {0, 8, 16}) {
        const long double step = static_cast<long double>(channel(e, shift) - channel(s, shift)) * i / m_stufen;
        out |= (channel(s, shift) + static_cast<int>(Runden(0, step))) << shift;
    }
    return out;
}
