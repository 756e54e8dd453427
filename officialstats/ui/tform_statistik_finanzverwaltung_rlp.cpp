/*
 * Extends the common dialog for Rhineland-Palatinate by a tax office field and supplies what
 * differs for this delivery: the file name and the export run. The office comes either from the
 * clerk or from the settings, and a change of it calls ComboBox_SatzartChange, as does FormShow
 * for a stored office. Record type and quarter are taken from the positions in their boxes, so the
 * order of the entries is part of the contract with the export.
 */
#include "officialstats/ui/tform_statistik_finanzverwaltung_rlp.h"

#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/rlp/tfinanzverwaltungrlpexport.h"
#include "officialstats/ui/dialogbau.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using qz::officialstats::Element;

TForm_Statistik_Finanzverwaltung_RLP::TForm_Statistik_Finanzverwaltung_RLP(QWidget *owner, qz::Dienste &dienste,
                                                                           TdmDBXStatistischeLandesaemter &modul)
    : TForm_Statistik_RLP(
        owner, dienste, modul,
        {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5")})
{
    setObjectName(QStringLiteral("Form_Statistik_Finanzverwaltung_RLP"));
    setWindowTitle(QStringLiteral("Finanzverwaltung Rheinland-Pfalz"));
    m_keineSatzart = QStringLiteral("Sie haben keine Satzart ausgewählt:");
    pnlFinanzamt = Element<QWidget>(this, QStringLiteral("pnlFinanzamt"));
    auto *r = new QHBoxLayout(pnlFinanzamt);
    r->setContentsMargins(0, 0, 0, 0);
    edtFinanzamt = Element<QLineEdit>(pnlFinanzamt, QStringLiteral("edtFinanzamt"));
    edtFinanzamt->setMaxLength(4);
    edtFinanzamt->setFixedWidth(60);
    edtFinanzamt->setText(QStringLiteral("1234"));
    r->addWidget(new QLabel(QStringLiteral("Finanzamt"), pnlFinanzamt));
    r->addWidget(edtFinanzamt);
    r->addStretch(1);
    m_eigene->addWidget(pnlFinanzamt);
    // Connected last, after the preset text is in place, so that building the form does not
    // already trigger the handler.
    connect(edtFinanzamt, &QLineEdit::textChanged, this, [this] { ComboBox_SatzartChange(); });
}

void TForm_Statistik_Finanzverwaltung_RLP::FormShow()
{
    // The base class goes first, so that a stored office replaces whatever its FormShow has set
    // up.
    TForm_Statistik_RLP::FormShow();
    const QString amt = m_dienste.Einstellungen.Modulspezifische_Einstellungen().GetRLP_Finanzamt();
    // A blank setting leaves the field open for the clerk; a stored office locks it.
    if (!amt.trimmed().isEmpty()) {
        edtFinanzamt->setText(amt);
        edtFinanzamt->setEnabled(false);
        // The explicit call is needed because textChanged is not emitted when the stored office
        // equals the text already shown, as with a stored \"1234\" on the first opening.
        ComboBox_SatzartChange();
    }
}

QString TForm_Statistik_Finanzverwaltung_RLP::Ermittle_Dateiname() const
{
    // Both box positions count from 0 and the export counts from 1: the first record type F1 at
    // index 0 becomes 1, F5 becomes 5.
    return QDir::toNativeSeparators(TFinanzverwaltungRLPExport::Dateiname(
        ComboBox_Satzart->currentIndex() + 1, edtFinanzamt->text(), cbQuartal->currentIndex() + 1,
        m_dienste.Einstellungen.Modulspezifische_Einstellungen().Pfad_Statistiken));
}

void TForm_Statistik_Finanzverwaltung_RLP::Ausgabe_Erstellen(int kennung, QStringList &protokoll)
{
    TFinanzverwaltungRLPExport::Eingaben e;
    e.Satzart = ComboBox_Satzart->currentIndex() + 1;
    e.Jahr = edtJahr->text();
    e.Quartal = cbQuartal->currentIndex() + 1;
    e.GAA_Kennung = kennung;
    // Without active committee codes the name stays empty, whatever the box holds.
    e.GAA_Name = m_kennungenAktiv ? cbGAAKennung->currentText() : QString();
    e.Session = m_dienste.Anmeldung.Session_ID();
    // The file is taken from the edit and not worked out again with Ermittle_Dateiname, so the
    // path shown is the one written.
    e.Datei = Edit_DateiName->text();
    TFinanzverwaltungRLPExport lauf(m_modul, m_dienste.Datenbank,
                                    m_dienste.Einstellungen.Modulspezifische_Einstellungen());
    Ausfuehren(lauf, e, protokoll);
}
