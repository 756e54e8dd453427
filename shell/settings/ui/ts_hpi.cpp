/*
 * Shows four text values of the settings object and puts them back, and opens a PDF that explains
 * one of them. Beim_Zeigen copies the values into the widgets and Speichern copies them out;
 * without a settings object both do nothing. Beim_Zeigen has to come first, because a fresh box
 * already shows its first entry, such as ETRS89, and Speichern would store that.
 */
#include "shell/settings/ui/ts_hpi.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/qz_allgemein.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds an editable box as a new form row. The entries are suggestions: other text can be typed
// and, with NoInsert, is not added to the list.
QComboBox *auswahl(QFormLayout *form, QWidget *parent, const char *name, const char *caption,
                   const QStringList &eintraege)
{
    auto *cb = new QComboBox(parent);
    cb->setObjectName(QString::fromUtf8(name));
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->addItems(eintraege);
    cb->setMinimumWidth(220);
    form->addRow(QString::fromUtf8(caption), cb);
    return cb;
}

} // namespace

TS_HPI::TS_HPI(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_HPI"), QStringLiteral("Häuserpreisindex"), 0, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    v->addLayout(form);
    v->addStretch();
    CB_Bezugssystem =
        auswahl(form, this, "CB_Bezugssystem",
                "Bezugssystem:", {QStringLiteral("ETRS89"), QStringLiteral("Gauß Krüger"), QStringLiteral("WGS84")});
    CB_Koordinatensystem =
        auswahl(form, this, "CB_Koordinatensystem",
                "Koordinatensystem:", {QStringLiteral("UTM"), QStringLiteral("Geographische Koordinaten")});
    CB_EPSGCode = auswahl(form, this, "CB_EPSGCode", "EPSG-Code:", {QStringLiteral("25832"), QStringLiteral("4326")});

    auto *zeile = new QHBoxLayout;
    Edit_Berichtseinheit = new QLineEdit(this);
    Edit_Berichtseinheit->setObjectName(QStringLiteral("Edit_Berichtseinheit"));
    // The limit also holds for setText, so a longer stored value is cut to its first seven
    // characters when shown.
    Edit_Berichtseinheit->setMaxLength(7);
    Edit_Berichtseinheit->setFixedWidth(90);
    Bt_Berichtseinheit = new QToolButton(this);
    Bt_Berichtseinheit->setObjectName(QStringLiteral("Bt_Berichtseinheit"));
    Bt_Berichtseinheit->setText(QStringLiteral("..."));
    Bt_Berichtseinheit->setToolTip(QStringLiteral("Berichteinheit nachblättern"));
    zeile->addWidget(Edit_Berichtseinheit);
    zeile->addWidget(Bt_Berichtseinheit);
    zeile->addStretch();
    form->addRow(QStringLiteral("Berichtseinheit:"), zeile);
    connect(Bt_Berichtseinheit, &QToolButton::clicked, this, &TS_HPI::Berichtseinheit_Nachblaettern);

    // Kept in a public function object, so the way of opening can be replaced without changing the
    // button's handler.
    Dokument_Oeffnen = [](const QString &datei) { return Oeffne_Datei(datei); };
}

void TS_HPI::Beim_Zeigen()
{
    const TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    // setEditText shows the stored value even if it is not among the entries. It leaves the
    // selected index alone, which is why Speichern reads currentText.
    CB_Bezugssystem->setEditText(m->GetHPI_Bezugssystem());
    CB_Koordinatensystem->setEditText(m->GetHPI_Koordinatensystem());
    CB_EPSGCode->setEditText(m->GetHPI_EPSGCode());
    Edit_Berichtseinheit->setText(m->GetHPI_Berichtseinheit());
}

void TS_HPI::Speichern()
{
    // Into the cached fields; written when the settings are saved.
    TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    m->HPI_Bezugssystem = CB_Bezugssystem->currentText();
    m->HPI_Koordinatensystem = CB_Koordinatensystem->currentText();
    m->HPI_EPSGCode = CB_EPSGCode->currentText();
    m->HPI_Berichtseinheit = Edit_Berichtseinheit->text();
}

QString TS_HPI::Berichtseinheit_Dokument() const
{
    // Works on a copy, so completing the folder does not alter the path in the settings.
    QString ordner = Kontext.Modul ? Kontext.Modul->Pfad_Textvorlagen : QString();
    Ergaenze_Backslash(ordner);
    return ordner + QStringLiteral("HPI_Berichtseinheit.pdf");
}

void TS_HPI::Berichtseinheit_Nachblaettern()
{
    const QString datei = Berichtseinheit_Dokument();
    // Checked on each click, so a file added later is found without reopening the page. The
    // message names the file without its folder.
    if (!QFile::exists(datei)) {
        qz::ShowMessage(
            QStringLiteral("Die PDF-Datei \"%1\" kann nicht gefunden werden.").arg(QFileInfo(datei).fileName()));
        return;
    }
    // The function object may be empty, and calling it then would throw.
    if (Dokument_Oeffnen)
        Dokument_Oeffnen(datei);
}

TEinstellungsseite *Erzeuge_TS_HPI(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_HPI(k, parent);
}
