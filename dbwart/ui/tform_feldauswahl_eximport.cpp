/*
 * Exports the lists behind the ticked selection fields to an exchange file, or reads such a file
 * into the lists. The user ID has to be set before the first show, which builds the trees; done
 * empties them again. For an export, the ticks are reduced to a list of tables by Tabellen and
 * handed to TAuswahlfelderAustausch together with the chosen path; an import works from the file
 * alone and ignores the ticks. Both directions use the main and the lookup database, each with its
 * own transaction.
 */
#include "dbwart/ui/tform_feldauswahl_eximport.h"

#include "core/dialogs.h"
#include "core/ui/dateidialog.h"
#include "dbwart/auswahlfelder_austausch.h"
#include "dbwart/fehlertext.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tknotenbaum.h"
#include "dbwart/ui/tfeldauswahlbaeume.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <stdexcept>

namespace qz::dbwart {

namespace {

// Qt separates the entries with ";;" and takes the patterns from the brackets, so this gives two
// choices in the file dialog.
const QString kQzxFilter = QStringLiteral("Tarnholt-Quendra Exportdateien (*.qzx);;Alle Dateien (*)");

} // namespace

TForm_Feldauswahl_ExImport::TForm_Feldauswahl_ExImport(TDM_DBWart &dm, QWidget *parent)
    : TForm_StdDlg(parent)
    , m_dm(dm)
    , m_baeume(new TFeldauswahlBaeume(this, QStringLiteral("Erweiterbare Auswahfelder, dessen Listen exportiert "
                                                           "werden sollen, \nsind mit einem Haken zu Versehen")))
{
    setObjectName(QStringLiteral("Form_Feldauswahl_ExImport"));
    setWindowTitle(QStringLiteral("Ex-/Import von erweiterbaren Auswahlfeldern"));
    // Shortcuts to the views that the tree helper created, for use from outside the form.
    VST_Teilmarkt = m_baeume->VST_Teilmarkt;
    VST_Feldauswahl = m_baeume->VST_Feldauswahl;
    QGroupBox *tmBox = m_baeume->TeilmarktGruppe;
    QGroupBox *fBox = m_baeume->FeldGruppe;
    tmBox->setMinimumWidth(320);
    auto *teiler = new QSplitter(Qt::Horizontal);
    teiler->addWidget(tmBox);
    teiler->addWidget(fBox);
    teiler->setStretchFactor(1, 2);
    Inhalt->addWidget(teiler, 1);
    Hauptlayout->setStretch(0, 1);

    SpeedButton_Export = new QPushButton(QStringLiteral("Auswahlfelder &exportieren"));
    SpeedButton_Export->setObjectName(QStringLiteral("SpeedButton_Export"));
    SpeedButton_Export->setToolTip(QStringLiteral("Erweiterbare Auswahlfelder exportieren"));
    SpeedButton_Import = new QPushButton(QStringLiteral("Auswahlfelder &importieren"));
    SpeedButton_Import->setObjectName(QStringLiteral("SpeedButton_Import"));
    SpeedButton_Import->setToolTip(QStringLiteral("Erweiterbare Auswahlfelder importieren"));
    // Inserting at a position exists on box layouts but not on the general QLayout, hence the
    // cast. Positions 0 and 1 put both buttons ahead of whatever the panel already holds, with
    // export first.
    if (auto *unten = qobject_cast<QBoxLayout *>(Panel_X->layout())) {
        unten->insertWidget(0, SpeedButton_Export);
        unten->insertWidget(1, SpeedButton_Import);
    }

    // The default file chooser. Any replacement has to keep the convention that an empty string
    // means cancelled, since both callers stop on it.
    Datei_Waehlen = [this](bool speichern) {
        if (speichern)
            return qz::Speicherdialog(this, QString(), QString(), kQzxFilter, QStringLiteral("qzx"));
        QFileDialog d(this);
        d.setNameFilter(kQzxFilter);
        d.setDefaultSuffix(QStringLiteral("qzx"));
        // Limits the choice to a single file that exists, so an import cannot be started with a
        // newly typed name.
        d.setFileMode(QFileDialog::ExistingFile);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    // Both actions run inside Fehler_Anzeigen, so they may simply throw and need no error handling
    // of their own.
    connect(SpeedButton_Export, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Exportieren(); }); });
    connect(SpeedButton_Import, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Importieren(); }); });
    resize(900, 600);
}

TForm_Feldauswahl_ExImport::~TForm_Feldauswahl_ExImport() = default;

TKnotenbaum &TForm_Feldauswahl_ExImport::Felder() const
{
    return *m_baeume->Felder;
}

void TForm_Feldauswahl_ExImport::Setze_Benutzer(int id)
{
    m_benutzer = id;
    m_benutzerGesetzt = true;
}

void TForm_Feldauswahl_ExImport::FormShow()
{
    if (!m_benutzerGesetzt)
        throw std::runtime_error("Die ID des Benutzers wurde noch nicht eingetragen.");
    // The last argument is false here and true in the rights dialog: the ticks in this form choose
    // what to export and do not start from the rights of the user. The flag follows the build, so
    // a failed build is tried again on the next show.
    m_baeume->Aufbauen(m_dm.Quendra(), m_dm.Transaktion_Quendra(), m_benutzer, false);
    m_aufgebaut = true;
}

void TForm_Feldauswahl_ExImport::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (!m_aufgebaut)
        Fehler_Anzeigen([this] { FormShow(); });
}

QList<Auswahltabelle> TForm_Feldauswahl_ExImport::Tabellen() const
{
    QList<Auswahltabelle> out;
    m_baeume->Felder->Alle([&out](TKnotenbaum::Knoten &k) {
        // The tree mixes several kinds of nodes. The cast gives null for those that do not carry
        // an input field, so a ticked parent node adds nothing by itself; its fields count through
        // their own ticks.
        const auto *feld = dynamic_cast<const FeldauswahlHilfsklassen::TEingabefeld *>(k.daten.get());
        if (feld && k.Angehakt())
            Auswahltabelle_Hinzufuegen(out, feld->Zeile().nTabelleDatenbank, feld->Zeile().nTabelle);
    });
    return out;
}

void TForm_Feldauswahl_ExImport::Exportieren()
{
    // The ticks are collected before the file dialog opens. An empty selection is passed on as
    // well, and the success message depends on what Exportdatei_Schreiben returns.
    const QList<Auswahltabelle> tabellen = Tabellen();
    const QString datei = Datei_Waehlen(true);
    if (datei.isEmpty())
        return;
    TAuswahlfelderAustausch austausch(m_dm.Quendra(), m_dm.Transaktion_Quendra(), m_dm.Nachschlag(),
                                      m_dm.Transaktion_Nachschlag());
    if (austausch.Exportdatei_Schreiben(tabellen, datei))
        MessageDlg(QStringLiteral("Die ausgewählten erweiterbaren Auswahlfelder wurden erfolgreich exportiert!"),
                   MessageType::Information, DialogButton::Ok);
}

void TForm_Feldauswahl_ExImport::Importieren()
{
    const QString datei = Datei_Waehlen(false);
    if (datei.isEmpty())
        return;
    TAuswahlfelderAustausch austausch(m_dm.Quendra(), m_dm.Transaktion_Quendra(), m_dm.Nachschlag(),
                                      m_dm.Transaktion_Nachschlag());
    // The inner text is completed first and then replaces the outer %1. With Hinzugefuegt() at 0
    // the user reads that the lists already held everything, at 1 the singular sentence, and at 5
    // "5 neue Einträge ...".
    if (austausch.Exportdatei_Einlesen(datei))
        MessageDlg(QStringLiteral("Die ausgewählten erweiterbaren Auswahlfelder wurden erfolgreich importiert!\n%1")
                       .arg(austausch.Hinzugefuegt() == 0 ? QStringLiteral("Die Listen enthielten schon alle "
                                                                           "Einträge der Datei.")
                            : austausch.Hinzugefuegt() == 1
                                ? QStringLiteral("1 neuer Eintrag steht ab sofort an allen Arbeitsplätzen zur Auswahl.")
                                : QStringLiteral("%1 neue Einträge stehen ab sofort an allen Arbeitsplätzen zur "
                                                 "Auswahl.")
                                      .arg(austausch.Hinzugefuegt())),
                   MessageType::Information, DialogButton::Ok);
}

void TForm_Feldauswahl_ExImport::done(int r)
{
    // Drops the ticks on every way out, so the form starts with freshly built trees when it is
    // shown again.
    m_baeume->Leeren();
    m_aufgebaut = false;
    TForm_StdDlg::done(r);
}

} // namespace qz::dbwart
