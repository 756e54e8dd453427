/*
 * Edits the signers of letters and the place printed with them in a grid of function and name
 * columns. Beim_Zeigen copies the module settings into the controls, Pruefen checks the rows and
 * Speichern copies them back; without a Beim_Zeigen before it, Speichern would store blank
 * controls over the settings. The function column has a second editor, a drop-down laid over the
 * cell; m_comboZeile holds its row, or -1 for none. Its text reaches the grid through
 * ComboBox_Verlassen, so Pruefen and Speichern call that first while the drop-down is open.
 */
#include "shell/settings/ui/ts_unterzeichner.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "shell/settings/ui/ts_unterzeichnergrid.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString hinweisListe()
{
    return QStringLiteral("Geben Sie eine Liste der Namen ein, die ggf. in den Anschreiben etc. als Unterzeichner "
                          "ausgegeben werden sollen.\n"
                          "Bei der Ausgabe des Schreibens können unter \"Optionen zur Ausgabe des Schreibens\", "
                          "Schaltfläche \"Unterzeichnerangaben\" die\n"
                          "Unterzeichnerangaben aus dieser Liste ausgewählt und festgelegt werden.");
}

QString hinweisOrt()
{
    return QStringLiteral("Die Ortsangabe wird im Schreiben von Tarnholt-Quendra ergänzt um das Tagesdatum neben "
                          "den Unterzeichnerangaben ausgedruckt.");
}

// Blanks count as empty, so a cell holding only spaces is treated like an untouched one by the
// check and by saving.
bool leer(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

const QStringList &TS_Unterzeichner::Funktionen()
{
    static const QStringList liste {
        QStringLiteral("Sachverständige"),
        QStringLiteral("Sachverständiger"),
        QStringLiteral("Sachverständige Mitarbeiterin"),
        QStringLiteral("Sachverständige Mitarbeiter"),
        QStringLiteral("Mitarbeiterin"),
        QStringLiteral("Mitarbeiter"),
        QStringLiteral("Vorsitzende und Gutachterin"),
        QStringLiteral("Vorsitzender und Gutachter"),
        QStringLiteral("Stellvertretende Vorsitzende und Gutachterin"),
        QStringLiteral("Stellvertretender Vorsitzender und Gutachter"),
        QStringLiteral("Gutachterin"),
        QStringLiteral("Gutachter"),
    };
    return liste;
}

TS_Unterzeichner::TS_Unterzeichner(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Unterzeichner"), QStringLiteral("&Unterzeichner"), 801190, parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *liste = new QGroupBox(QStringLiteral(" Unterzeichnerliste "), this);
    auto *listeLayout = new QVBoxLayout(liste);
    StringGrid_Unterzeichner = new TS_UnterzeichnerGrid(
        {QStringLiteral(" Funktion"), QStringLiteral(" Titel, akadem. Grad, Vor- und Nachname")}, {224, 462}, liste);
    StringGrid_Unterzeichner->setObjectName(QStringLiteral("StringGrid_Unterzeichner"));
    StringGrid_Unterzeichner->Leere_Zeilen(TS_UnterzeichnerGrid::kLeereZeilen);
    // a double click on a function cell opens the drop-down instead of the
    // cell editor
    StringGrid_Unterzeichner->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Double clicks are left out of the edit triggers above, so this handler alone decides what
    // they open. Keyboard editing is unaffected and uses the plain cell editor in column 0 too.
    connect(StringGrid_Unterzeichner, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        if (spalte == 0)
            Zeige_ComboBox(zeile);
        else
            Zelle_Bearbeiten(zeile, spalte);
    });
    listeLayout->addWidget(StringGrid_Unterzeichner);
    Label_Hinweis_Liste = new TS_Hinweistext(QString(), liste);
    Label_Hinweis_Liste->setObjectName(QStringLiteral("Label_Hinweis_Liste"));
    Label_Hinweis_Liste->setWordWrap(true);
    listeLayout->addWidget(Label_Hinweis_Liste);
    layout->addWidget(liste, 1);

    // A child of the viewport, so that the cell rectangles from visualRect can be used as its
    // geometry without conversion.
    ComboBox_Funktion = new QComboBox(StringGrid_Unterzeichner->viewport());
    ComboBox_Funktion->setObjectName(QStringLiteral("ComboBox_Funktion"));
    ComboBox_Funktion->setEditable(true);
    ComboBox_Funktion->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Funktion->addItems(Funktionen());
    ComboBox_Funktion->setMaxVisibleItems(12);
    ComboBox_Funktion->hide();
    ComboBox_Funktion->installEventFilter(this);
    // The line edit exists only after setEditable(true). Both widgets are watched because key and
    // focus events can arrive at either.
    ComboBox_Funktion->lineEdit()->installEventFilter(this);

    auto *ort = new QGroupBox(QStringLiteral(" Ortsangabe "), this);
    auto *ortLayout = new QVBoxLayout(ort);
    Edit_Ortsangabe = new QLineEdit(ort);
    Edit_Ortsangabe->setObjectName(QStringLiteral("Edit_Ortsangabe"));
    ortLayout->addWidget(Edit_Ortsangabe);
    Label_Hinweis_Ort = new TS_Hinweistext(QString(), ort);
    Label_Hinweis_Ort->setObjectName(QStringLiteral("Label_Hinweis_Ort"));
    Label_Hinweis_Ort->setWordWrap(true);
    ortLayout->addWidget(Label_Hinweis_Ort);
    layout->addWidget(ort);
}

void TS_Unterzeichner::Beim_Zeigen()
{
    Label_Hinweis_Liste->setText(hinweisListe());
    Label_Hinweis_Ort->setText(hinweisOrt());
    Werte_Fuellen();
}

void TS_Unterzeichner::Werte_Fuellen()
{
    const TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    // Two empty lists give the 18 blank rows of a new list. Otherwise the grid gets one row per
    // stored signer and no spare ones: three signers give three rows, and Enter in the last cell
    // or Ctrl+Insert adds more.
    if (m->Unterzeichner_Funktionen.isEmpty() && m->Unterzeichner_Namen.isEmpty())
        StringGrid_Unterzeichner->Leere_Zeilen(TS_UnterzeichnerGrid::kLeereZeilen);
    else
        StringGrid_Unterzeichner->Setze_Zeilen(m->Unterzeichner_Funktionen, m->Unterzeichner_Namen);
    Edit_Ortsangabe->setText(m->Unterzeichner_Ortsangabe);
}

void TS_Unterzeichner::Laden()
{
    Label_Hinweis_Liste->Einfaerben(Kontext.Standard);
    Label_Hinweis_Ort->Einfaerben(Kontext.Standard);
}

// Stops at the first row with a name but no function and hands back the message and the grid as
// the field concerned. A function without a name passes, and so does a blank row.
bool TS_Unterzeichner::Pruefen(QString &meldung, QWidget *&feld)
{
    if (ComboBox_Funktion->isVisible())
        ComboBox_Verlassen();
    for (int z = 0; z < StringGrid_Unterzeichner->rowCount(); ++z) {
        const QString name = StringGrid_Unterzeichner->Zelle(z, 1);
        if (leer(StringGrid_Unterzeichner->Zelle(z, 0)) && !leer(name)) {
            // Rows count from 0 in the grid and from 1 in the message: a name at z = 2 is reported
            // as Zeile 3.
            meldung = QStringLiteral("Für den Unterzeichner \"%1\" (Zeile %2) ist keine Funktion angegeben.\n"
                                     "Unterzeichner ohne Funktion können nicht gespeichert werden. Bitte wählen "
                                     "Sie eine Funktion oder löschen Sie den Namen.")
                          .arg(name.trimmed())
                          .arg(z + 1);
            StringGrid_Unterzeichner->setCurrentCell(z, 0);
            feld = StringGrid_Unterzeichner;
            return false;
        }
    }
    return true;
}

// Does not repeat the check of Pruefen: a name without a function would be copied here as it
// stands, so Pruefen has to come first.
void TS_Unterzeichner::Speichern()
{
    TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    if (ComboBox_Funktion->isVisible())
        ComboBox_Verlassen();
    QStringList funktionen;
    QStringList namen;
    // Both lists grow together, so entry i of each belongs to the same signer even after blank
    // rows are skipped. With rows 0 and 2 filled and row 1 blank, row 2 becomes entry 1. The texts
    // are stored untrimmed.
    for (int z = 0; z < StringGrid_Unterzeichner->rowCount(); ++z) {
        const QString f = StringGrid_Unterzeichner->Zelle(z, 0);
        const QString n = StringGrid_Unterzeichner->Zelle(z, 1);
        if (leer(f) && leer(n))
            continue;
        funktionen << f;
        namen << n;
    }
    m->Unterzeichner_Funktionen = funktionen;
    m->Unterzeichner_Namen = namen;
    m->Unterzeichner_Ortsangabe = Edit_Ortsangabe->text();
}

void TS_Unterzeichner::Zelle_Bearbeiten(int zeile, int spalte)
{
    // Rows made by Leere_Zeilen have no items, and editItem needs one, so an empty item is put in
    // first.
    if (!StringGrid_Unterzeichner->item(zeile, spalte))
        StringGrid_Unterzeichner->Setze_Zelle(zeile, spalte, QString());
    StringGrid_Unterzeichner->editItem(StringGrid_Unterzeichner->item(zeile, spalte));
}

void TS_Unterzeichner::Aktiviert()
{
    StringGrid_Unterzeichner->Anfang_Fokussieren();
}

void TS_Unterzeichner::Zeige_ComboBox(int zeile)
{
    if (zeile < 0 || zeile >= StringGrid_Unterzeichner->rowCount())
        return;
    m_comboZeile = zeile;
    StringGrid_Unterzeichner->setCurrentCell(zeile, 0);
    const QRect zelle = StringGrid_Unterzeichner->visualRect(StringGrid_Unterzeichner->model()->index(zeile, 0));
    // The box is at least as high as its own size hint, so in a low row it may cover part of the
    // row below.
    ComboBox_Funktion->setGeometry(zelle.left(), zelle.top(), zelle.width() - 1,
                                   std::max(zelle.height() - 1, ComboBox_Funktion->sizeHint().height()));
    ComboBox_Funktion->setEditText(StringGrid_Unterzeichner->Zelle(zeile, 0));
    ComboBox_Funktion->show();
    ComboBox_Funktion->raise();
    ComboBox_Funktion->setFocus();
    ComboBox_Funktion->lineEdit()->selectAll();
}

void TS_Unterzeichner::ComboBox_Verlassen()
{
    if (m_comboZeile >= 0 && m_comboZeile < StringGrid_Unterzeichner->rowCount())
        StringGrid_Unterzeichner->Setze_Zelle(m_comboZeile, 0, ComboBox_Funktion->currentText());
    // Forgotten before hiding, so that a further call writes no cell until Zeige_ComboBox sets a
    // row again.
    m_comboZeile = -1;
    ComboBox_Funktion->hide();
}

bool TS_Unterzeichner::eventFilter(QObject *o, QEvent *e)
{
    if (o == ComboBox_Funktion || o == ComboBox_Funktion->lineEdit()) {
        if (e->type() == QEvent::FocusOut && ComboBox_Funktion->isVisible()) {
            const auto *f = static_cast<QFocusEvent *>(e);
            // the opened list takes the focus for a while only
            if (f->reason() != Qt::PopupFocusReason && !ComboBox_Funktion->hasFocus()
                && !ComboBox_Funktion->lineEdit()->hasFocus())
                ComboBox_Verlassen();
        } else if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
                // Kept here because ComboBox_Verlassen resets m_comboZeile to -1.
                const int zeile = m_comboZeile;
                // Escape leaves by the same path as Enter; the cell's text is put back first, so
                // ComboBox_Verlassen writes what was there before.
                if (k->key() == Qt::Key_Escape)
                    ComboBox_Funktion->setEditText(StringGrid_Unterzeichner->Zelle(zeile, 0));
                ComboBox_Verlassen();
                StringGrid_Unterzeichner->setFocus();
                StringGrid_Unterzeichner->setCurrentCell(std::max(zeile, 0), 0);
                return true;
            }
        }
    }
    return TEinstellungsseite::eventFilter(o, e);
}

TEinstellungsseite *Erzeuge_TS_Unterzeichner(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Unterzeichner(k, parent);
}
