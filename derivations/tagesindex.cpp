/*
 * Evaluates a group's index function at a day and multiplies the base index by the result, once
 * all inputs are known to be present.
 */
#include "derivations/tagesindex.h"

#include "core/calcrout.h"
#include "derivations/indexschaetzung.h"
#include "platform/text/numberformat.h"

namespace qz::derivations {

QString Tagesindex::Aenderung_Text() const
{
    return text::formatFloat(QStringLiteral("0.000"), Aenderung);
}

QString Tagesindex::Index_Text() const
{
    return text::formatFloat(QStringLiteral("0.##"), Index);
}

bool Funktion_Vollstaendig(std::optional<int> Art, const std::array<std::optional<double>, 4> &p)
{
    // A kind outside 1 to 4 needs a alone.
    if (!Art || !p[0])
        return false;
    const int k = *Art;
    if (k >= 1 && k <= 4 && !p[1])
        return false;
    if ((k == 3 || k == 4) && !p[2])
        return false;
    return k != 4 || p[3].has_value();
}

std::optional<Tagesindex> Berechne_Tagesindex(std::optional<int> Art, const std::array<std::optional<double>, 4> &p,
                                              std::optional<double> Basisindex, const QDate &Datum)
{
    if (!Basisindex || !Datum.isValid() || !Funktion_Vollstaendig(Art, p))
        return std::nullopt;
    Tagesindex t;
    // The day number enters in units of 10 000 days, 45000 as 4.5.
    t.Aenderung =
        double(Runden(3, Indexschaetzung::Funktionswert(*Art, p, Indexschaetzung::Tageszahl(Datum) / 10000.0)));
    // The factor is the already rounded change: base 150 and 1.0346 give 150 * 1.035 = 155.25, not
    // 155.19.
    t.Index = double(Runden(2, *Basisindex * t.Aenderung));
    return t;
}

} // namespace qz::derivations
