/*
 * Lets the clerk choose how one adjustment is calculated and writes the choice into the caller's
 * TAnpassung. Anpassung has to be set before Zeigen; Pruefe_Anpassung derives the lookup table's
 * name and the title from its Merkmal, and FormShow hands on to Einrichten, which offers the
 * fitting kinds, fills the lists and preselects the stored values. The checked radio button
 * decides which fields Zeige_Felder shows. OK goes through Uebernehmen, and a false from it keeps
 * the dialog open.
 */
#include "landvalues/ui/tform_brwableitungauswahlberechnung.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landvalues/ableitung/brwauswahlzeilen.h"
#include "landvalues/ableitung/tanpassung.h"
#include "landvalues/ui/brwdialog_ok.h"
#include "lookup/nachschlagetabellen.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz::brw;

namespace {

// The buttons are placed by hand with move, not by a layout, so their size is fixed here; the
// height also enters the panel's minimum size.
constexpr int kKnopfBreite = 140;
constexpr int kKnopfHoehe = 22;

QString zahlText(double x)
{
    // Shows at most two decimals and drops zeros at the end: 2 has no decimals, 1.50 has one.
    return qz::text::formatFloat(QStringLiteral("0.##"), x);
}

void waehle(QComboBox *cb, const QString &text)
{
    // findText returns -1 when no entry matches exactly, case included, and the box is then left
    // without a selection.
    cb->setCurrentIndex(cb->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

} // namespace

TForm_BRWAbleitungAuswahlBerechnung::TForm_BRWAbleitungAuswahlBerechnung(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungAuswahlBerechnung"));
    setProperty("HelpContext", 1300300);
    // Without module settings Pfad keeps its initial value.
    if (const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen())
        Pfad = m->Pfad_Nachschlagetabellen;
    Nachschlageeditor = &Wert_aus_Nachschlagetabelle_Waehlen;
    Button_Cancel->hide();

    auto *flaeche = new QWidget(this);
    auto *spalte = new QVBoxLayout(flaeche);
    m_knopfflaeche = new QWidget(flaeche);
    m_knopfflaeche->setObjectName(QStringLiteral("Panel_Berechnung"));
    auto *gruppe = new QButtonGroup(this);
    // Array index, button id and TBRWBerechnungsart value are the same number, which the casts in
    // this class rely on. The object names count from one, so kind 0 is RadioButton1.
    for (int i = 0; i < kBerechnungsartAnzahl; ++i) {
        auto *k = new QRadioButton(Berechnungsart_Knopftext(static_cast<TBRWBerechnungsart>(i)), m_knopfflaeche);
        k->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        k->resize(kKnopfBreite, kKnopfHoehe);
        gruppe->addButton(k, i);
        m_knoepfe[static_cast<size_t>(i)] = k;
    }
    m_knoepfe[0]->setChecked(true);
    // idClicked comes only from a click, not from setChecked, so code that checks a button has to
    // call Zeige_Felder itself, as Einrichten does.
    connect(gruppe, &QButtonGroup::idClicked, this, [this] { Zeige_Felder(); });
    spalte->addWidget(m_knopfflaeche);

    Panel_Quelle = new QWidget(flaeche);
    Panel_Quelle->setObjectName(QStringLiteral("Panel_Quelle"));
    auto *raster = new QGridLayout(Panel_Quelle);
    raster->setContentsMargins(0, 0, 0, 0);
    CB_Quelle = new QComboBox(Panel_Quelle);
    CB_Quelle->setObjectName(QStringLiteral("CB_Quelle"));
    CB_Quelle->setMinimumWidth(260);
    CB_Gruppe = new QComboBox(Panel_Quelle);
    CB_Gruppe->setObjectName(QStringLiteral("CB_Gruppe"));
    CB_Gruppe->setMinimumWidth(260);
    Button_Editor = new QToolButton(Panel_Quelle);
    Button_Editor->setObjectName(QStringLiteral("Button_Editor"));
    Button_Editor->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Button_Editor->setToolTip(QStringLiteral("Nachschlagetabellen bearbeiten"));
    raster->addWidget(new QLabel(QStringLiteral("Quelle:"), Panel_Quelle), 0, 0);
    raster->addWidget(CB_Quelle, 0, 1);
    raster->addWidget(Button_Editor, 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Gruppe:"), Panel_Quelle), 1, 0);
    raster->addWidget(CB_Gruppe, 1, 1);
    raster->setColumnStretch(3, 1);
    spalte->addWidget(Panel_Quelle);
    // activated stays silent when code changes the index, which is why Lese_Listen calls
    // Quelle_Geaendert itself.
    connect(CB_Quelle, &QComboBox::activated, this, [this] { Quelle_Geaendert(); });
    connect(Button_Editor, &QToolButton::clicked, this, [this] { Editor_Oeffnen(); });

    // factor and percentage share one place
    auto box = [&](QGroupBox *&g, QLineEdit *&e, const QString &name, const QString &vorne, const QString &hinten) {
        // g and e are references to the member pointers, so a call sets GB_Faktor and edtFaktor,
        // or GB_Prozent and edtProzent. An empty vorne or hinten leaves out the label on that
        // side.
        g = new QGroupBox(QStringLiteral("Wertbeeinflussung (relativ)"), flaeche);
        g->setObjectName(QStringLiteral("GB_") + name);
        auto *z = new QHBoxLayout(g);
        if (!vorne.isEmpty())
            z->addWidget(new QLabel(vorne, g));
        e = new QLineEdit(g);
        e->setObjectName(QStringLiteral("edt") + name);
        e->setMaximumWidth(100);
        z->addWidget(e);
        if (!hinten.isEmpty())
            z->addWidget(new QLabel(hinten, g));
        z->addStretch(1);
        spalte->addWidget(g);
    };
    box(GB_Faktor, edtFaktor, QStringLiteral("Faktor"), QStringLiteral("Anpassungsfaktor"), QString());
    box(GB_Prozent, edtProzent, QStringLiteral("Prozent"), QString(), QStringLiteral("%/Jahr"));
    spalte->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche);

    // OK closes only after the choice was taken over
    qz::brw::OK_Nach_Uebernahme(*this, [this] { return Uebernehmen(); });
}

// Besides checking, this sets Tabellenname and the window title, so it has to run before the lists
// are read. The null check comes first because the row is found through Anpassung->Merkmal.
void TForm_BRWAbleitungAuswahlBerechnung::Pruefe_Anpassung()
{
    if (!Anpassung)
        throw qz::Exception(QStringLiteral("Es wurde keine gültige Anpassung zugewiesen."));
    const BRWAuswahlZeile &z = BRWAuswahlZeile_von(Anpassung->Merkmal);
    if (!z.hat_Assistent())
        throw qz::Exception(QStringLiteral("Für das übergebenen Merkmal existiert kein Umrechnungsassistent."));
    Tabellenname = QString::fromUtf8(z.tabelle);
    setWindowTitle(QString::fromUtf8(z.assistent_titel));
}

int TForm_BRWAbleitungAuswahlBerechnung::Zeigen()
{
    // Throws to the caller before a window appears.
    Pruefe_Anpassung();
    return exec();
}

void TForm_BRWAbleitungAuswahlBerechnung::FormShow()
{
    TForm_StdDlg::FormShow();
    // Zeigen refuses a missing adjustment before the window opens
    if (!Anpassung || !BRWAuswahlZeile_von(Anpassung->Merkmal).hat_Assistent())
        return;
    Pruefe_Anpassung();
    edtFaktor->setText(zahlText(Anpassung->Faktor));
    edtProzent->setText(zahlText(Anpassung->Prozent));
    Einrichten();
}

// Returns null for a number outside the kinds, so a stored value can be passed in unchecked and
// the caller tests the result.
QRadioButton *TForm_BRWAbleitungAuswahlBerechnung::Radiobutton(int Art) const
{
    if (Art < 0 || Art >= kBerechnungsartAnzahl)
        return nullptr;
    return m_knoepfe[static_cast<size_t>(Art)];
}

int TForm_BRWAbleitungAuswahlBerechnung::Gewaehlte_Berechnung() const
{
    // The search starts at 1 because 0 is also the answer when no other button is checked.
    for (int i = 1; i < kBerechnungsartAnzahl; ++i)
        if (m_knoepfe[static_cast<size_t>(i)]->isChecked())
            return i;
    return 0;
}

void TForm_BRWAbleitungAuswahlBerechnung::Lese_Listen()
{
    QStringList quellen;
    // Tabellenname comes from Pruefe_Anpassung and must be set by now.
    Lese_Quellen_der_Nachschlagetabelle(Pfad, Tabellenname, quellen);
    CB_Quelle->clear();
    CB_Quelle->addItems(quellen);
    // Selects the source stored in the adjustment. If the list does not hold it, no source is
    // selected and the group list stays empty.
    waehle(CB_Quelle, Anpassung->Quelle);
    CB_Gruppe->clear();
    if (!Anpassung->Quelle.isEmpty() && CB_Quelle->currentIndex() >= 0)
        Quelle_Geaendert();
}

void TForm_BRWAbleitungAuswahlBerechnung::Einrichten()
{
    Pruefe_Anpassung();
    // the offered buttons in kind order, three to a line
    QWidget *vorher = nullptr;
    int n = 0;
    for (int i = 0; i < kBerechnungsartAnzahl; ++i) {
        QRadioButton *k = m_knoepfe[static_cast<size_t>(i)];
        const bool da = Berechnungsart_angeboten(static_cast<TBRWBerechnungsart>(i), Anpassung->Merkmal);
        // Disabled as well as hidden, because the preselection below asks for the enabled state
        // before it checks a button.
        k->setVisible(da);
        k->setEnabled(da);
        if (!da)
            continue;
        // n counts only the offered kinds, so a kind left out makes no gap. If kinds 0, 2 and 3
        // are offered, they take the places 0, 1 and 2.
        k->move(Berechnungsknopf_Position(n++));
        if (vorher)
            setTabOrder(vorher, k);
        vorher = k;
    }
    // The panel has no layout to size it, so its minimum follows from the last button. Five
    // buttons take the places 0 to 4: the width is 3 * 144 = 432, and the height ends 22 below the
    // top of place 4. A single button gives a width of 144.
    const QPoint ende = Berechnungsknopf_Position(n - 1);
    m_knopfflaeche->setMinimumSize(std::min(n, 3) * 144, ende.y() + kKnopfHoehe);
    // Kind 0 is the fallback; it stays checked when the stored kind is out of range or not
    // offered.
    m_knoepfe[0]->setChecked(true);
    m_knoepfe[0]->setFocus();
    Lese_Listen();
    // A value flagged as empty shows an empty field instead of a number such as 0.
    edtFaktor->setText(Anpassung->Faktor_leer ? QString() : zahlText(Anpassung->Faktor));
    edtProzent->setText(Anpassung->Prozent_leer ? QString() : zahlText(Anpassung->Prozent));
    if (QRadioButton *k = Radiobutton(static_cast<int>(Anpassung->Art_Berechnung)); k && k->isEnabled())
        k->setChecked(true);
    Zeige_Felder();
}

void TForm_BRWAbleitungAuswahlBerechnung::Zeige_Felder()
{
    // One radio button is checked at a time, so a change of kind hides the fields of the previous
    // one. Hidden edits keep their text, and Uebernehmen reads them too.
    Panel_Quelle->setVisible(m_knoepfe[0]->isChecked());
    GB_Faktor->setVisible(m_knoepfe[static_cast<int>(TBRWBerechnungsart::Individuell)]->isChecked());
    GB_Prozent->setVisible(m_knoepfe[static_cast<int>(TBRWBerechnungsart::Prozent_Jahr)]->isChecked());
}

void TForm_BRWAbleitungAuswahlBerechnung::Quelle_Geaendert()
{
    QStringList gruppen;
    // Without a selected source gruppen stays empty, and the groups of the previous source still
    // disappear from the box.
    if (CB_Quelle->currentIndex() >= 0)
        Lese_Gruppen_der_Nachschlagetabelle(Pfad, Tabellenname, CB_Quelle->currentText(), gruppen);
    CB_Gruppe->clear();
    CB_Gruppe->addItems(gruppen);
    // Offers the adjustment's stored group again; if the new source does not have it, no group is
    // selected.
    waehle(CB_Gruppe, Anpassung ? Anpassung->Gruppe : QString());
}

void TForm_BRWAbleitungAuswahlBerechnung::Editor_Oeffnen()
{
    QLineEdit *feld = GB_Faktor->isVisible() ? edtFaktor : edtProzent;
    QString wert = feld->text();
    if (Nachschlageeditor)
        Nachschlageeditor(this, Pfad, Tabellenname, CB_Quelle->currentText(), wert, CB_Gruppe->currentText());
    // the editor may have changed the files
    Lese_Listen();
    // The editor's result replaces the text only when it is not empty; otherwise the field stays
    // as it was.
    if (!wert.isEmpty())
        feld->setText(wert);
}

bool TForm_BRWAbleitungAuswahlBerechnung::Uebernehmen()
{
    // Anpassung is used without a null check here, since Zeigen has already refused a missing one.
    // The values go straight into the caller's object, not into a copy.
    Anpassung->Art_Berechnung = static_cast<TBRWBerechnungsart>(Gewaehlte_Berechnung());
    Anpassung->Quelle = CB_Quelle->currentText();
    Anpassung->Gruppe = CB_Gruppe->currentText();
    // Ties an edit to its setter and its message, so that factor and percentage pass through the
    // same check; the setter is called through a member pointer.
    struct Feld {
        QLineEdit *edit;
        void (TAnpassung::*setze)(double);
        const char *fehler;
    };
    for (const Feld &f : {Feld {edtFaktor, &TAnpassung::Setze_Faktor, "Ungültiger Wert für den Anpassungsfaktor."},
                          Feld {edtProzent, &TAnpassung::Setze_Prozent, "Ungültiger Wert für den Prozentsatz."}}) {
        const QString t = f.edit->text().trimmed();
        // An empty field calls no setter, so the adjustment keeps the value it had.
        if (t.isEmpty())
            continue;
        double x = 0;
        // Text that is not a number brings the field's message, moves the focus there and returns
        // false, so the clerk can correct it in the open dialog.
        if (!qz::text::strToFloat(t, x)) {
            qz::MessageDlg(QString::fromUtf8(f.fehler), qz::MessageType::Information, qz::DialogButton::Ok);
            f.edit->setFocus();
            return false;
        }
        (Anpassung->*f.setze)(x);
    }
    return true;
}
