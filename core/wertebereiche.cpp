#include "core/wertebereiche.h"

#include "core/eingabegrenzen.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/text/dateformat.h"

#include <QHash>

#include <cmath>

namespace qz::Wertebereiche {

namespace {

enum class Art { Flaeche, Anteil, Anzahl, Datum };

// clang-format off
const struct {
    const char *spalte;
    Art art;
} kRegeln[] = {
    {"FLURSTUECKE.FLAECHE", Art::Flaeche}, {"FLURSTUECKE.TEILFLAECHE", Art::Flaeche},
    {"NUTZUNGEN.FLAECHE", Art::Flaeche}, {"ABW_TEILBEREICHE.FLAECHE", Art::Flaeche},
    {"MIETEINHEITEN.FLAECHE", Art::Flaeche}, {"GEBAEUDE.FLAECHE", Art::Flaeche},
    {"VERTRAGSDATEN.GR_GESAMTFLAECHE", Art::Flaeche}, {"VERTRAGSDATEN.GR_GESAMTTEILFLAECHE", Art::Flaeche},
    {"UNBEBAURLAND.BRW_FLAECHE", Art::Flaeche},
    {"TEILEIGENTUM.ME_ANTEIL", Art::Anteil}, {"TEILEIGENTUM.ME_VON", Art::Anteil},
    {"TEILEIGENTUM.VK_ANTEIL", Art::Anteil}, {"TEILEIGENTUM.VK_VON", Art::Anteil},
    {"TEILEIGENTUM.VE_ANTEIL", Art::Anteil}, {"TEILEIGENTUM.VE_VON", Art::Anteil},
    {"TEILEIGENTUM.RE_ANTEIL", Art::Anteil}, {"TEILEIGENTUM.RE_VON", Art::Anteil},
    {"TEILEIGENTUM.GA_ANTEIL", Art::Anteil}, {"TEILEIGENTUM.GA_VON", Art::Anteil},
    {"TEILEIGENTUM.RAUMANZAHL", Art::Anzahl}, {"TEILEIGENTUM.ANZAHL_WTE", Art::Anzahl},
    {"TEILEIGENTUM.ANZAHL_GESCHOSSE", Art::Anzahl}, {"TEILEIGENTUM.ANZAHL_ANLAGE", Art::Anzahl},
    {"VERTRAGSDATEN.ANZ_EINHEITEN_WOHNEN_ANLAGE", Art::Anzahl},
    {"VERTRAGSDATEN.ANZ_EINHEITEN_GEWERBE_ANLAGE", Art::Anzahl},
    {"UNBEBAURLAND.ANZAHL_BAUPLAETZE", Art::Anzahl},
    {"VERTRAGSDATEN.VERTRAGSDATUM", Art::Datum}, {"VERTRAGSDATEN.EINGANGSDATUM", Art::Datum},
};
// clang-format on

const QHash<QString, Art> &regeln()
{
    static const QHash<QString, Art> r = [] {
        QHash<QString, Art> h;
        for (const auto &regel : kRegeln)
            h.insert(QString::fromLatin1(regel.spalte), regel.art);
        return h;
    }();
    return r;
}

} // namespace

QDate Fruehestes_Datum()
{
    return QDate(1900, 1, 1);
}

QString Meldung(const QString &feldname, const QString &grund)
{
    return Eingabegrenzen::Meldung(feldname, grund);
}

Fehler::Fehler(const QString &feldname, const QString &grund)
    : Feldfehler(Meldung(feldname, grund))
    , m_grund(grund)
{ }

QString Fehler::Meldung_Fuer(const QString &Feldname) const
{
    return Meldung(Feldname, m_grund);
}

QString Grund(const QString &Spalte, const QVariant &Wert)
{
    const auto it = regeln().constFind(Spalte);
    if (it == regeln().constEnd() || Wert.isNull() || !Wert.isValid())
        return QString();
    if (*it == Art::Datum) {
        const QDate d = Wert.typeId() == QMetaType::QDate ? Wert.toDate() : Wert.toDateTime().date();
        if (d.isValid() && d < Fruehestes_Datum())
            return QStringLiteral("das Datum %1 liegt vor dem %2, dem frühesten Datum eines Vertrags")
                .arg(text::dateToStr(d), text::dateToStr(Fruehestes_Datum()));
        return QString();
    }
    bool ok = false;
    const double zahl = Wert.toDouble(&ok);
    if (!ok || !std::isfinite(zahl))
        return QString();
    switch (*it) {
    case Art::Flaeche: return zahl < 0 ? QStringLiteral("eine Fläche ist nie negativ") : QString();
    case Art::Anteil: return zahl < 0 ? QStringLiteral("ein Anteil ist nie negativ") : QString();
    case Art::Anzahl: return zahl < 0 ? QStringLiteral("eine Anzahl ist nie negativ") : QString();
    case Art::Datum: break;
    }
    return QString();
}

void Pruefe(const data::Field &feld, const QVariant &wert)
{
    if (feld.origin().isEmpty())
        return;
    const QString grund = Grund(feld.origin(), wert);
    if (!grund.isEmpty())
        throw Fehler(feld.displayLabel(), grund);
}

void Einschalten()
{
    data::DataSet::setValueCheck(&Pruefe);
}

} // namespace qz::Wertebereiche
