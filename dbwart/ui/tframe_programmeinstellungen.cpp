/*
 * Turns the rows of the central settings table into form controls and carries their values both
 * ways between database and controls. The constructor walks the table once, creating pages, frames
 * and a control per row, and files each control in m_elemente under its setting name. Lesen sends
 * stored text through setzeWert into the controls and Schreiben collects it again through wertVon,
 * so the two conversions must stay mirror images. m_gelesen links them: writing does nothing until
 * a reading has run to its end.
 */
#include "dbwart/ui/tframe_programmeinstellungen.h"

#include "dbwart/zentrale_einstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace qz::dbwart {

namespace {

// Setting names in the form Einstellungsname returns, used to look up controls with extra
// behaviour. These rows have to stay in the table with their present kind of control: Element
// gives null for an unknown name, and the constructor and abhaengige cast and use its result
// directly.
const QString kModell = QStringLiteral("NHK/MODELL");
const QString kFlaeche = QStringLiteral("NHK/FLAECHE");
const QString kRnd = QStringLiteral("RND/PUNKTRASTERMETHODE");
const QString kRegelgr = QStringLiteral("GRDST_REGELGR/GRDST_REGELGR");
const QString kHauptSetzen = QStringLiteral("ERFASSUNG/HAUPTFLURSTUECK_SETZEN");
const QString kHauptArt = QStringLiteral("ERFASSUNG/HAUPTFLURSTUECK_EINSTELLUNG");
const QString kNhk2010 = QStringLiteral("NHK 2010");
const QString kDatumsformat = QStringLiteral("dd.MM.yyyy");
const int kDritteFlaeche = 2;

// Used for showing and for parsing amounts, so that 1234.5 is stored as "1.234,50" and read back
// as 1234.5 whatever the system locale is.
QLocale deutsch()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

// The widget has no parent yet; adding it to a form layout in the constructor hands it over to the
// page.
QWidget *baueElement(const Zentrale_Einstellung &e)
{
    switch (e.element) {
    case Steuerelement::Haken: return new QCheckBox(e.beschriftung);
    case Steuerelement::Feld: return new QLineEdit;
    case Steuerelement::Auswahl:
    case Steuerelement::Auswahl_Text:
    case Steuerelement::Flaeche: {
        auto *box = new QComboBox;
        box->addItems(e.eintraege);
        return box;
    }
    case Steuerelement::Zahlfeld: {
        auto *zahl = new QSpinBox;
        zahl->setRange(e.minimum, e.maximum);
        return zahl;
    }
    case Steuerelement::Datum: {
        auto *datum = new QLineEdit;
        datum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
        datum->setMaximumWidth(120);
        return datum;
    }
    case Steuerelement::Dezimal: {
        auto *dezimal = new QDoubleSpinBox;
        dezimal->setLocale(deutsch());
        dezimal->setDecimals(2);
        dezimal->setSingleStep(0.01);
        dezimal->setRange(0, 999999.99);
        dezimal->setGroupSeparatorShown(true);
        return dezimal;
    }
    }
    // A new kind of control needs a case here and in wertVon and setzeWert; the constructor uses
    // the returned widget at once and cannot take null.
    return nullptr;
}

// The stored text of a control; nothing for an empty or invalid date.
std::optional<QString> wertVon(const Zentrale_Einstellung &e, QWidget *w)
{
    switch (e.element) {
    case Steuerelement::Haken:
        return static_cast<QCheckBox *>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Steuerelement::Feld: return static_cast<QLineEdit *>(w)->text();
    case Steuerelement::Auswahl: return QString::number(static_cast<QComboBox *>(w)->currentIndex());
    case Steuerelement::Auswahl_Text: return static_cast<QComboBox *>(w)->currentText();
    case Steuerelement::Flaeche: {
        const int i = static_cast<QComboBox *>(w)->currentIndex();
        // The stored number runs against the list: index 0 gives 3, 1 gives 2 and 2 gives 1.
        // Without a selection index 1 is assumed, which stores 2.
        return QString::number(3 - (i < 0 ? 1 : i));
    }
    case Steuerelement::Zahlfeld: return QString::number(static_cast<QSpinBox *>(w)->value());
    case Steuerelement::Datum: {
        // The text must be a real calendar day, so 31.02.2020 is rejected like an empty field;
        // Schreiben tells the two apart by looking at the text.
        const QDate d = QDate::fromString(static_cast<QLineEdit *>(w)->text().trimmed(), kDatumsformat);
        if (!d.isValid())
            return std::nullopt;
        return QString::number(Tageszahl(d));
    }
    case Steuerelement::Dezimal: return static_cast<QDoubleSpinBox *>(w)->text();
    }
    return std::nullopt;
}

} // namespace

TFrame_Programmeinstellungen::TFrame_Programmeinstellungen(QWidget *programmeinstellungen, QWidget *marktbericht)
    : QObject(programmeinstellungen)
    , PageControl_Einstellungen(new QTabWidget)
    , cxBtnGrundstuecksregelgr(new QPushButton(QStringLiteral("Gr&undstücksregelgrößen")))
{
    PageControl_Einstellungen->setObjectName(QStringLiteral("PageControl_Einstellungen"));
    cxBtnGrundstuecksregelgr->setObjectName(QStringLiteral("cxBtnGrundstuecksregelgr"));
    (new QVBoxLayout(programmeinstellungen))->addWidget(PageControl_Einstellungen);
    // each page scrolls: the tool's window fits a small screen
    auto rollbar = [this](QWidget *aussen, const QString &name) {
        auto *inhalt = new QWidget;
        // Numbered by the pages so far, before the insert below: the market report gets 0, the
        // first tab 1.
        inhalt->setObjectName(QStringLiteral("TS_Einstellungen_%1").arg(m_seiten.size()));
        new QVBoxLayout(inhalt);
        auto *rolle = new QScrollArea;
        rolle->setWidgetResizable(true);
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setWidget(inhalt);
        if (aussen) {
            auto *l = new QVBoxLayout(aussen);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(rolle);
        } else {
            PageControl_Einstellungen->addTab(rolle, name);
        }
        m_seiten.insert(name, inhalt);
        return inhalt;
    };
    // Has to come before the loop: rows that name this page then find it in m_seiten instead of
    // opening a tab for it.
    rollbar(marktbericht, QStringLiteral("Grundstücksmarktbericht"));
    QHash<QString, QFormLayout *> rahmen;
    for (const Zentrale_Einstellung &e : Zentrale_Einstellungen()) {
        QWidget *seite = m_seiten.value(e.seite);
        if (!seite)
            seite = rollbar(nullptr, e.seite);
        auto *seitenlayout = static_cast<QVBoxLayout *>(seite->layout());
        // Page and frame together form the key, so frames with the same title on two pages stay
        // separate. Rows without a frame share one plain widget per page.
        const QString rahmenName = e.seite + QLatin1Char('/') + e.rahmen;
        QFormLayout *form = rahmen.value(rahmenName);
        if (!form) {
            QWidget *halter = seite;
            if (!e.rahmen.isEmpty()) {
                auto *box = new QGroupBox(e.rahmen);
                seitenlayout->addWidget(box);
                halter = box;
            } else {
                halter = new QWidget;
                seitenlayout->addWidget(halter);
            }
            form = new QFormLayout(halter);
            rahmen.insert(rahmenName, form);
        }
        QWidget *w = baueElement(e);
        w->setObjectName(QStringLiteral("E_%1_%2").arg(e.gruppe, e.kuerzel));
        m_elemente.insert(Einstellungsname(e), w);
        // A check box carries its own caption, so it takes the full row, as does a control whose
        // caption is empty.
        if (e.element == Steuerelement::Haken || e.beschriftung.isEmpty())
            form->addRow(w);
        else
            form->addRow(e.beschriftung, w);
        if (Einstellungsname(e) == kRegelgr)
            form->addRow(cxBtnGrundstuecksregelgr);
    }
    // Only after the last row, otherwise later frames would be placed below the stretch.
    for (QWidget *seite : std::as_const(m_seiten))
        static_cast<QVBoxLayout *>(seite->layout())->addStretch();
    for (const QString &name : {kRegelgr, kHauptSetzen})
        connect(static_cast<QCheckBox *>(Element(name)), &QCheckBox::toggled, this, [this] { abhaengige(); });
    for (const QString &name : {kModell, kRnd})
        connect(static_cast<QComboBox *>(Element(name)), &QComboBox::currentIndexChanged, this,
                [this] { Setze_Flaechenbezeichnung(); });
    // toggled reports changes only, so the starting state has to be applied once by hand.
    abhaengige();
}

void TFrame_Programmeinstellungen::abhaengige()
{
    cxBtnGrundstuecksregelgr->setEnabled(static_cast<QCheckBox *>(Element(kRegelgr))->isChecked());
    Element(kHauptArt)->setEnabled(static_cast<QCheckBox *>(Element(kHauptSetzen))->isChecked());
}

void TFrame_Programmeinstellungen::Setze_Flaechenbezeichnung()
{
    auto *modell = static_cast<QComboBox *>(Element(kModell));
    auto *flaeche = static_cast<QComboBox *>(Element(kFlaeche));
    // Only the caption changes; the selection stays, and the stored value too, because wertVon
    // derives it from the index.
    flaeche->setItemText(kDritteFlaeche, modell->currentText() == kNhk2010
                                             ? QStringLiteral("Wohnfläche (WF)")
                                             : QStringLiteral("Wohn-/Nutzfläche (WF/NF)"));
}

void TFrame_Programmeinstellungen::setzeWert(const Zentrale_Einstellung &e, const QString &wert)
{
    QWidget *w = Element(Einstellungsname(e));
    bool zahlOk = false;
    const int zahl = wert.toInt(&zahlOk);
    switch (e.element) {
    case Steuerelement::Haken: static_cast<QCheckBox *>(w)->setChecked(wert == QLatin1String("1")); break;
    case Steuerelement::Feld: static_cast<QLineEdit *>(w)->setText(wert); break;
    case Steuerelement::Auswahl: {
        auto *box = static_cast<QComboBox *>(w);
        // A text that is no number or lies outside the list leaves the selection as it was; with
        // three entries, 0 to 2 are accepted.
        if (zahlOk && zahl >= 0 && zahl < box->count())
            box->setCurrentIndex(zahl);
        break;
    }
    case Steuerelement::Auswahl_Text: {
        auto *box = static_cast<QComboBox *>(w);
        // findText gives -1 for a text that is not in the list, which leaves the box without a
        // selection.
        box->setCurrentIndex(box->findText(wert));
        break;
    }
    case Steuerelement::Flaeche:
        // Reverses the mapping in wertVon: 3 selects index 0, 1 selects index 2.
        if (zahlOk && zahl >= 0 && zahl <= 3)
            static_cast<QComboBox *>(w)->setCurrentIndex(3 - zahl);
        break;
    // Text that is no number arrives as 0, and the spin box clamps it to the range of the row.
    case Steuerelement::Zahlfeld: static_cast<QSpinBox *>(w)->setValue(zahl); break;
    case Steuerelement::Datum:
        static_cast<QLineEdit *>(w)->setText(zahl == kKeinStichtag ? QString()
                                                                   : Datum_aus_Tageszahl(zahl).toString(kDatumsformat));
        break;
    case Steuerelement::Dezimal: {
        bool ok = false;
        const double d = deutsch().toDouble(wert, &ok);
        if (ok)
            static_cast<QDoubleSpinBox *>(w)->setValue(d);
        break;
    }
    }
}

void TFrame_Programmeinstellungen::Lesen(fb::Database &db)
{
    // Cleared first and set again only at the end: if reading throws in between, the flag stays
    // false and Schreiben returns early.
    m_gelesen = false;
    const Einstellungswerte werte = Lese_Zentrale_Einstellungen(db);
    for (const Zentrale_Einstellung &e : Zentrale_Einstellungen()) {
        if (Einstellungsname(e) == kFlaeche)
            Setze_Flaechenbezeichnung();
        setzeWert(e, werte.value(Einstellungsname(e)));
    }
    abhaengige();
    m_gelesen = true;
}

QStringList TFrame_Programmeinstellungen::Schreiben(fb::Database &db)
{
    Einstellungswerte werte;
    QStringList warnungen;
    if (!m_gelesen)
        return warnungen;
    for (const Zentrale_Einstellung &e : Zentrale_Einstellungen()) {
        QWidget *w = Element(Einstellungsname(e));
        // Only a date makes wertVon return nothing, which is why the else branch may cast to
        // QLineEdit. An empty date is passed over in silence, a wrong one is named in a warning,
        // and neither enters werte.
        if (const auto wert = wertVon(e, w)) {
            werte.insert(Einstellungsname(e), *wert);
        } else if (const QString text = static_cast<QLineEdit *>(w)->text().trimmed(); !text.isEmpty()) {
            warnungen << QStringLiteral("\"%1\" ist kein gültiges Datum (TT.MM.JJJJ); der gespeicherte %2 bleibt "
                                        "unverändert.")
                             .arg(text, e.rahmen);
        }
    }
    if (db.isConnected())
        Schreibe_Zentrale_Einstellungen(db, werte);
    return warnungen;
}

} // namespace qz::dbwart
