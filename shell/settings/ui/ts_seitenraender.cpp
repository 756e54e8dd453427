/*
 * Keeps the page margins within their permitted ranges, both as plain arithmetic on five numbers
 * and on the edits that show them. The edit functions read the registered edits into a Werte
 * array, apply the arithmetic to it and write the whole array back, since changing one side margin
 * can change the other. The event filter starts the same round trip when an edit loses the focus.
 * Pruefen only reads and reports, so it leaves the texts untouched.
 */
#include "shell/settings/ui/ts_seitenraender.h"

#include "core/dialogs.h"
#include "platform/text/numberformat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <cmath>

namespace {

// Values are tenths of a centimetre; the tolerance keeps binary fractions
// from tipping a comparison.
constexpr double kToleranz = 1e-9;

// The enumerator's number is the index into Werte and m_felder. Loops also cast an index back to
// Seitenrand, so the order of the enumerators matters.
int idx(Seitenrand rand)
{
    return static_cast<int>(rand);
}

double obergrenze(Seitenrand rand)
{
    return (rand == Seitenrand::Links || rand == Seitenrand::Rechts) ? 4.0 : 8.0;
}

// Rounding to a full tenth after each step keeps the errors of adding 0.1 in binary from piling
// up.
double gerundet(double wert)
{
    return std::round(wert * 10.0) / 10.0;
}

} // namespace

TS_Seitenraender::TS_Seitenraender(QObject *parent)
    : QObject(parent)
{ }

// Example: left 2.0 and right 2.5 fill the limit of 4.5, so raising left gives 2.1 and pulls right
// down to 2.4.
void TS_Seitenraender::Vergroessern(Werte &werte, Seitenrand rand)
{
    double &wert = werte[idx(rand)];
    if (wert < obergrenze(rand) - kToleranz)
        wert = gerundet(wert + 0.1);
    if (rand != Seitenrand::Links && rand != Seitenrand::Rechts)
        return;
    // These refer to the same array elements as wert, so the sum below already contains the step
    // just made.
    double &links = werte[idx(Seitenrand::Links)];
    double &rechts = werte[idx(Seitenrand::Rechts)];
    if (links + rechts + 16.5 <= 21.0 + kToleranz)
        return;
    // The other side gives way first. If it is already at the minimum, this side steps back: left
    // 4.3 with right 0.5 becomes 4.2.
    double &andere = rand == Seitenrand::Links ? rechts : links;
    if (andere > kMinimum + kToleranz)
        andere = gerundet(4.5 - wert);
    else
        wert = gerundet(wert - 0.1);
}

// Needs no look at the opposite side, because a smaller margin only widens the text area. A value
// at or below the minimum stays as it is.
void TS_Seitenraender::Verkleinern(Werte &werte, Seitenrand rand)
{
    double &wert = werte[idx(rand)];
    if (wert > kMinimum + kToleranz)
        wert = gerundet(wert - 0.1);
}

QString TS_Seitenraender::Bereichsmeldung(Seitenrand rand, const Werte &werte)
{
    const double wert = werte[idx(rand)];
    double bis = obergrenze(rand);
    // The joint limit is charged to the right margin alone. With left 3.0 and right 2.0 the left
    // one passes, while the right one is refused because its bound is 4.5 - 3.0 = 1.5.
    if (rand == Seitenrand::Rechts)
        bis = qMin(bis, 4.5 - werte[idx(Seitenrand::Links)]);
    if (wert >= kMinimum - kToleranz && wert <= bis + kToleranz)
        return QString();
    QString was;
    switch (rand) {
    case Seitenrand::Links: was = QStringLiteral("Der linke Rand"); break;
    case Seitenrand::Rechts: was = QStringLiteral("Der rechte Rand"); break;
    case Seitenrand::Oben: was = QStringLiteral("Der obere Rand"); break;
    case Seitenrand::Unten: was = QStringLiteral("Der untere Rand"); break;
    case Seitenrand::Briefkopfabstand: was = QStringLiteral("Der Abstand des Briefkopfes vom Rand"); break;
    }
    // the right margin names 4.5 - left as its upper bound
    const double genannt = rand == Seitenrand::Rechts ? 4.5 - werte[idx(Seitenrand::Links)] : bis;
    return was + QStringLiteral(" muss zwischen\r") + Text(kMinimum) + QStringLiteral(" cm und ") + Text(genannt)
           + QStringLiteral(" cm betragen.");
}

// "2.5 cm" becomes "2,5" and "-2" becomes "2". Repeated separators all stay, so the result need
// not be a number.
QString TS_Seitenraender::Bereinigt(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            out += qz::text::kDecimalSeparator;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    }
    return out;
}

QString TS_Seitenraender::Text(double wert)
{
    return qz::text::formatFloat(QStringLiteral("0.0"), wert);
}

// --- edits ---------------------------------------------------------------------------------------

void TS_Seitenraender::Setze_Feld(Seitenrand rand, QLineEdit *feld)
{
    // The previous edit is no longer watched once it is replaced; passing null just empties the
    // slot. The edits are not owned here and must stay alive while registered.
    if (QLineEdit *alt = m_felder[idx(rand)])
        alt->removeEventFilter(this);
    m_felder[idx(rand)] = feld;
    if (feld)
        feld->installEventFilter(this);
}

bool TS_Seitenraender::Werte_Lesen(Werte &werte, int *fehlerfeld) const
{
    for (int i = 0; i < 5; ++i) {
        // Set before the edit is looked for, so a margin without an edit takes the least room in
        // the joint limit. After a failure the later entries are unset, and callers must not use
        // the array.
        werte[i] = kMinimum;
        if (!m_felder[i])
            continue;
        if (!qz::text::strToFloat(m_felder[i]->text(), werte[i])) {
            if (fehlerfeld)
                *fehlerfeld = i;
            return false;
        }
    }
    return true;
}

// The index must come from a failed Werte_Lesen, which reports only slots that have an edit.
QString TS_Seitenraender::Umwandlungsfehler(int feld) const
{
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(m_felder[feld]->text());
}

void TS_Seitenraender::Werte_Schreiben(const Werte &werte)
{
    for (int i = 0; i < 5; ++i)
        if (m_felder[i])
            m_felder[i]->setText(Text(werte[i]));
}

void TS_Seitenraender::SeitenRaender_Vergroessern(Seitenrand rand)
{
    SeitenRaender_Aendern(rand, &TS_Seitenraender::Vergroessern);
}

void TS_Seitenraender::SeitenRaender_Verkleinern(Seitenrand rand)
{
    SeitenRaender_Aendern(rand, &TS_Seitenraender::Verkleinern);
}

// The shared path of both arrow buttons; aenderung is the arithmetic to apply between reading and
// writing.
void TS_Seitenraender::SeitenRaender_Aendern(Seitenrand rand, void (*aenderung)(Werte &, Seitenrand))
{
    Werte werte;
    int fehlerfeld = -1;
    if (!Werte_Lesen(werte, &fehlerfeld)) {
        qz::MessageDlg(Umwandlungsfehler(fehlerfeld), qz::MessageType::Error, qz::DialogButton::Ok);
        return;
    }
    aenderung(werte, rand);
    // Moving the focus can make another margin's edit run its own check, which rewrites the edits.
    // The new values are therefore written last.
    if (QLineEdit *feld = Feld(rand))
        feld->setFocus(Qt::OtherFocusReason);
    Werte_Schreiben(werte);
}

bool TS_Seitenraender::SeitenRaender_Eingegeben(Seitenrand rand)
{
    QLineEdit *feld = Feld(rand);
    if (!feld)
        return true;
    feld->setText(Bereinigt(feld->text()));
    Werte werte;
    if (!Werte_Lesen(werte)) {
        QApplication::beep();
        feld->setText(QStringLiteral("2,0"));
        feld->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString meldung = Bereichsmeldung(rand, werte);
    bool behalten = true;
    if (!meldung.isEmpty()) {
        qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
        // The margin falls back to 0.5 in the array, and the common write below shows it.
        werte[idx(rand)] = kMinimum;
        feld->setFocus(Qt::OtherFocusReason);
        behalten = false;
    }
    // Also runs for accepted input, to bring it into the common form: "2" turns into "2,0".
    Werte_Schreiben(werte);
    return behalten;
}

bool TS_Seitenraender::Pruefen(QString &meldung, QWidget *&feld) const
{
    Werte werte;
    int fehlerfeld = -1;
    if (!Werte_Lesen(werte, &fehlerfeld)) {
        feld = m_felder[fehlerfeld];
        meldung = Umwandlungsfehler(fehlerfeld);
        return false;
    }
    // Goes in the order of Seitenrand and stops at the first margin out of range, so meldung and
    // feld describe one problem. Both stay untouched on success.
    for (int i = 0; i < 5; ++i) {
        if (!m_felder[i])
            continue;
        const QString m = Bereichsmeldung(static_cast<Seitenrand>(i), werte);
        if (!m.isEmpty()) {
            meldung = m;
            feld = m_felder[i];
            return false;
        }
    }
    return true;
}

bool TS_Seitenraender::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // Switching windows or opening a popup does not count as leaving the edit. Otherwise a
        // message box taking the focus could set off a further check.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            for (int i = 0; i < 5; ++i)
                if (m_felder[i] == watched) {
                    SeitenRaender_Eingegeben(static_cast<Seitenrand>(i));
                    break;
                }
    }
    // The event is passed on, so the edit still handles its own loss of focus.
    return QObject::eventFilter(watched, e);
}
