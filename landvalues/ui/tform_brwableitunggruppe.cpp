/*
 * Edits one row of the groups' dataset through plain controls that are not bound to it. FormShow
 * opens the row by append or edit and copies its fields into the controls, Uebernehmen checks the
 * key date, writes the controls back and posts, and done cancels a row that is still open.
 * Neuanlage has to be set before showing, because it decides between the two ways of opening. The
 * dataset is shared with the caller, who must keep it alive and on the wanted row.
 */
#include "landvalues/ui/tform_brwableitunggruppe.h"

#include "core/dialogs.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/brwdialog_ok.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/text/dateformat.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace qz;

namespace {
const QString grpBezeichnung = QStringLiteral("BEZEICHNUNG");
const QString grpStichtag = QStringLiteral("BODENPREISINDEX_DATUM");
const QString grpArt = QStringLiteral("ART");
} // namespace

TForm_BRWAbleitungGruppe::TForm_BRWAbleitungGruppe(data::DataSet &Gruppen, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_gruppen(Gruppen)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungGruppe"));
    setWindowTitle(QStringLiteral("Gruppe anlegen"));
    setProperty("HelpContext", 1300700);
    auto *rahmen = new QGroupBox(QStringLiteral(" Auswahl der Bezeichnung und des neuen BRW-Sichtags:"), this);
    rahmen->setObjectName(QStringLiteral("GroupBox_Gruppe"));
    auto *l = new QVBoxLayout(rahmen);
    l->addWidget(new QLabel(QStringLiteral("Bezeichnung der BRW-Ableitung:"), rahmen));
    DBEdit_Bezeichnung = new QLineEdit(rahmen);
    DBEdit_Bezeichnung->setObjectName(QStringLiteral("DBEdit_Bezeichnung"));
    DBEdit_Bezeichnung->setMaxLength(50);
    DBEdit_Bezeichnung->setMinimumWidth(360);
    l->addWidget(DBEdit_Bezeichnung);
    l->addWidget(new QLabel(QStringLiteral("Neuer BRW-Stichtag, für den die Auswertung erfolgt:"), rahmen));
    DBComboBox_Stichtag = new QComboBox(rahmen);
    DBComboBox_Stichtag->setObjectName(QStringLiteral("DBComboBox_Stichtag"));
    l->addWidget(DBComboBox_Stichtag);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Auswahl der Daten über:"), rahmen));
    Panel_Auswahl = new QWidget(rahmen);
    Panel_Auswahl->setObjectName(QStringLiteral("Panel_Auswahl"));
    auto *pl = new QHBoxLayout(Panel_Auswahl);
    pl->setContentsMargins(0, 0, 0, 0);
    RB_FreieSelektion = new QRadioButton(QStringLiteral("freie Se&lektion"), Panel_Auswahl);
    RB_FreieSelektion->setObjectName(QStringLiteral("RB_FreieSelektion"));
    RB_GezielteDatenauswahl = new QRadioButton(QStringLiteral("gezielte Datenaus&wahl"), Panel_Auswahl);
    RB_GezielteDatenauswahl->setObjectName(QStringLiteral("RB_GezielteDatenauswahl"));
    // Only a start value: FormShow sets the choice again according to the row.
    RB_GezielteDatenauswahl->setChecked(true);
    auto *gruppe = new QButtonGroup(Panel_Auswahl);
    gruppe->addButton(RB_FreieSelektion);
    gruppe->addButton(RB_GezielteDatenauswahl);
    pl->addWidget(RB_FreieSelektion);
    pl->addWidget(RB_GezielteDatenauswahl);
    Label_Datenauswahl = new QLabel(rahmen);
    Label_Datenauswahl->setObjectName(QStringLiteral("Label_Datenauswahl"));
    zeile->addWidget(Panel_Auswahl);
    zeile->addWidget(Label_Datenauswahl);
    zeile->addStretch(1);
    l->addLayout(zeile);
    Hauptlayout->insertWidget(0, rahmen, 1);
    // Uebernehmen returns false when no key date is chosen; the dialog then stays open with the
    // row still in edit state.
    qz::brw::OK_Nach_Uebernahme(*this, [this] { return Uebernehmen(); });
    // as high as its content from the start
    adjustSize();
}

// Example: for 30.12.2024 the list starts with the empty entry, 31.12.2024 and 01.01.2024; for
// 31.12.2024 tomorrow lies in 2025, so it starts with 2025 and ends with 01.01.2018. That makes
// eight years with two dates each, 17 entries with the empty one.
QList<QDate> TForm_BRWAbleitungGruppe::Stichtage(const QDate &Heute)
{
    QList<QDate> l {QDate()};
    const int jahr = Heute.addDays(1).year();
    for (int j = jahr; j >= jahr - 7; --j)
        l << QDate(j, 12, 31) << QDate(j, 1, 1);
    return l;
}

void TForm_BRWAbleitungGruppe::FormShow()
{
    TForm_StdDlg::FormShow();
    // A second showing would otherwise append the same dates again.
    DBComboBox_Stichtag->clear();
    // The date itself is kept as item data, so the search below and Uebernehmen work with dates
    // and do not depend on the display format.
    for (const QDate &d : Stichtage(QDate::currentDate()))
        DBComboBox_Stichtag->addItem(d.isValid() ? text::dateToStr(d) : QString(), d);
    // The dataset changes state before any field is read, so for a new group the values below come
    // from the appended row and not from the one that was current before.
    if (Neuanlage) {
        m_gruppen.append();
        setWindowTitle(QStringLiteral("Gruppe anlegen"));
    } else {
        m_gruppen.edit();
        setWindowTitle(QStringLiteral("Gruppe bearbeiten"));
    }
    DBEdit_Bezeichnung->setText(m_gruppen.fieldByName(grpBezeichnung).asString());
    const data::Field &datum = m_gruppen.fieldByName(grpStichtag);
    const QDate d = datum.isNull() ? QDate() : datum.asDate();
    // A null date becomes an invalid QDate, which matches the empty first entry.
    int i = DBComboBox_Stichtag->findData(d);
    if (i < 0 && d.isValid()) {
        // a stored date outside the offered ones stays choosable
        DBComboBox_Stichtag->addItem(text::dateToStr(d), d);
        i = DBComboBox_Stichtag->count() - 1;
    }
    // Without a match the empty entry at index 0 is selected, and OK will then ask for a date.
    DBComboBox_Stichtag->setCurrentIndex(std::max(i, 0));
    // an existing group keeps its kind of data choice
    const bool frei = !Neuanlage && m_gruppen.fieldByName(grpArt).asInteger() == qz::brw::kArtGruppeFrei;
    (frei ? RB_FreieSelektion : RB_GezielteDatenauswahl)->setChecked(true);
    // For an existing group the buttons are only hidden. They still have to carry the right
    // choice, because Uebernehmen writes ART from them.
    Panel_Auswahl->setVisible(Neuanlage);
    Label_Datenauswahl->setVisible(!Neuanlage);
    Label_Datenauswahl->setText(frei ? QStringLiteral("freie Selektion") : QStringLiteral("gezielte Datenauswahl"));
    DBEdit_Bezeichnung->setFocus();
}

bool TForm_BRWAbleitungGruppe::Uebernehmen()
{
    const QDate d = DBComboBox_Stichtag->currentData().toDate();
    // Checked before the first field is written, so a refusal leaves the row untouched.
    if (!d.isValid()) {
        MessageDlg(QStringLiteral("Bitte wählen Sie den neuen BRW-Stichtag aus."), MessageType::Information,
                   DialogButton::Ok);
        DBComboBox_Stichtag->setFocus();
        return false;
    }
    m_gruppen.fieldByName(grpBezeichnung).setValue(DBEdit_Bezeichnung->text());
    m_gruppen.fieldByName(grpStichtag).setValue(d);
    m_gruppen.fieldByName(grpArt).setValue(RB_GezielteDatenauswahl->isChecked() ? qz::brw::kArtGruppeGezielt
                                                                                : qz::brw::kArtGruppeFrei);
    // Posting ends the edit state, so done finds nothing left to cancel after OK.
    m_gruppen.post();
    return true;
}

void TForm_BRWAbleitungGruppe::done(int r)
{
    // Accepting and rejecting a dialog both end in done, which makes this the one place where an
    // unposted row is dropped. It runs before the base class closes the dialog.
    if (m_gruppen.isEditing())
        m_gruppen.cancel();
    TForm_StdDlg::done(r);
}
