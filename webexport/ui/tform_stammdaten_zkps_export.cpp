/*
 * Builds a dialog from a constant table of controls and moves their texts to and from the stored
 * master data. The constructor creates one control per table row, FormCreate fills the selection
 * lists and then loads the values, and closing with OK writes all of them back. The object name of
 * each control is also its storage key, which ties the table, the list Felder and the stored rows
 * together. The lists must be filled before loading, since a stored text is selected by searching
 * the entries.
 */
#include "webexport/ui/tform_stammdaten_zkps_export.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "webexport/tzkps_stammdaten.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Feld becomes a line edit, the other two a combo box; they differ only in the entries FormCreate
// adds.
enum class Art { Feld, Liste_Geeignet, Liste_Kaeufertyp };

// The controls of the dialog: label, key (the control's name), kind and
// the longest text an edit takes (0: no limit).
struct Stammdatum {
    const char *Beschriftung;
    // Used as object name and as stored key: renaming one cuts the control off from its stored
    // value. Converted as Latin-1, so it has to stay ASCII.
    const char *Schluessel;
    Art Steuerelement;
    // Read for edits only; a combo box ignores it.
    int Laenge;
};
// The order gives the rows of the grid and the positions in Felder, which FormCreate relies on.
constexpr Stammdatum kStammdaten[] = {
    {"GA - Kennz.", "gakenz", Art::Feld, 5},
    {"GA - Bez.", "l_gabez", Art::Feld, 0},
    {"Gemeinde", "l_gemeinde", Art::Feld, 0},
    {"Gemeindekennzeichen", "l_gemeindekennzeichen", Art::Feld, 12},
    {"Gemarkungsnummer", "l_gemarkungnr", Art::Feld, 0},
    {"Flurnummer", "flurnr", Art::Feld, 0},
    {"Bezugssystem", "l_bezugssystem", Art::Feld, 0},
    {"Koord. Rechtswert", "rechtswert", Art::Feld, 0},
    {"Koord. Hochwert", "hochwert", Art::Feld, 0},
    {"Kauffall geeignet", "l_kauffallgeeignet", Art::Liste_Geeignet, 0},
    {"Verkäufer", "l_verkaeufer", Art::Liste_Kaeufertyp, 0},
    {"Erwerber", "l_erwerber", Art::Liste_Kaeufertyp, 0},
    {"Entwicklungszustand Baureif", "l_entwicklungszustand_baureif", Art::Feld, 0},
    {"Pfad Schlüsseltabellen", "Pfad_Schluesseltabellen", Art::Feld, 0},
    {"Nachkommastellen Nummerischer Felder", "Nachkommastellen_Nummerischer_Felder", Art::Feld, 0},
};

} // namespace

TForm_Stammdaten_ZKPS_Export::TForm_Stammdaten_ZKPS_Export(QWidget *owner, qz::Datenbankdienst &datenbank)
    : TForm_StdDlg(owner)
    , m_db(datenbank)
{
    setObjectName(QStringLiteral("Form_Stammdaten_ZKPS_Export"));
    setWindowTitle(QStringLiteral("QuendraWeb Stammdaten"));
    auto *rahmen = new QGroupBox(QStringLiteral("Stammdaten"), this);
    auto *raster = new QGridLayout(rahmen);
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);
    int zeile = 0;
    for (const Stammdatum &s : kStammdaten) {
        QWidget *feld = nullptr;
        if (s.Steuerelement == Art::Feld) {
            auto *e = new QLineEdit(rahmen);
            // QLineEdit cuts longer texts at the limit, also those set by Laden: with 5, "123456"
            // becomes "12345".
            if (s.Laenge > 0)
                e->setMaxLength(s.Laenge);
            feld = e;
        } else {
            auto *c = new QComboBox(rahmen);
            // Only entries of the list can be chosen, so no free text reaches the storage.
            c->setEditable(false);
            feld = c;
        }
        feld->setObjectName(QString::fromLatin1(s.Schluessel));
        auto *label = new QLabel(QString::fromUtf8(s.Beschriftung), rahmen);
        label->setBuddy(feld);
        raster->addWidget(label, zeile, 0);
        raster->addWidget(feld, zeile, 1);
        // Appended for every table row without exception, so Felder.at(i) belongs to
        // kStammdaten[i].
        Felder << feld;
        ++zeile;
    }
    Hauptlayout->insertWidget(0, rahmen, 1);
    // The height of 0 leaves it to the layout's minimum to set the real one.
    resize(520, 0);
}

// Compares the names with case; null when no control has the key.
QWidget *TForm_Stammdaten_ZKPS_Export::Feld(const QString &schluessel) const
{
    for (QWidget *w : Felder)
        if (w->objectName() == schluessel)
            return w;
    return nullptr;
}

void TForm_Stammdaten_ZKPS_Export::FormCreate()
{
    TForm_StdDlg::FormCreate();
    Button_FHelp->hide();
    BitBtn_Std_Help->hide();
    // the kinds of buyer and seller in the order of their key
    QStringList kaeufertypen;
    {
        // The block ends query and transaction before Laden opens a transaction of its own.
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        qz::data::Query q(&m_db.Hauptdatenbank(), t.get());
        q.sql().setText(QStringLiteral("SELECT BEZ FROM N_KAEUFER_TYP ORDER BY ID"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            kaeufertypen << q.fieldAt(0).asString();
        q.close();
        if (t->isActive())
            t->rollback();
    }
    // Walks table and controls in step; the cast yields null for the edits, which need no entries.
    for (size_t i = 0; i < std::size(kStammdaten); ++i) {
        auto *c = qobject_cast<QComboBox *>(Felder.at(qsizetype(i)));
        if (!c)
            continue;
        if (kStammdaten[i].Steuerelement == Art::Liste_Geeignet)
            c->addItems({QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("bedingt")});
        else
            c->addItems(kaeufertypen);
    }
    // Comes last, because findText can only select entries that are already there.
    Laden();
}

void TForm_Stammdaten_ZKPS_Export::Laden()
{
    const QHash<QString, QString> werte = qz::webexport::TZKPS_Stammdaten(m_db).Lesen();
    for (QWidget *w : std::as_const(Felder)) {
        // A key without a stored row gives an empty text, which clears an edit.
        const QString wert = werte.value(w->objectName());
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(wert);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            // a text that is not among the entries selects nothing
            c->setCurrentIndex(c->findText(wert, Qt::MatchExactly));
    }
}

// Collects the values of all controls first and hands them over in one call, so they are stored
// together or not at all. A combo box without a selection is stored as an empty text.
void TForm_Stammdaten_ZKPS_Export::Speichern()
{
    QList<std::pair<QString, QString>> werte;
    for (QWidget *w : std::as_const(Felder)) {
        QString wert;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            wert = e->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            wert = c->currentIndex() >= 0 ? c->currentText() : QString();
        werte.append({w->objectName(), wert});
    }
    qz::webexport::TZKPS_Stammdaten(m_db).Schreiben(werte);
}

void TForm_Stammdaten_ZKPS_Export::FormClose()
{
    // Cancelling leaves the stored values as they are.
    if (result() != QDialog::Accepted)
        return;
    // The exception stops here, so done still reaches the base class and the dialog closes.
    try {
        Speichern();
    } catch (const std::exception &e) {
        qz::ShowMessage(QString::fromUtf8(e.what()));
    }
}

void TForm_Stammdaten_ZKPS_Export::done(int ergebnis)
{
    // FormClose asks result(), which the base class would set only afterwards; without this line
    // an OK would not be recognised there.
    setResult(ergebnis);
    FormClose();
    TForm_StdDlg::done(ergebnis);
}
