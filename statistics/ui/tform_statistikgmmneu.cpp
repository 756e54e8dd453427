/*
 * Collects the input for a new regression or significance analysis and turns it into a record. One
 * dialog holds both forms, and Setze_Art shows the one that applies. Setze_Spalten fills the lists
 * from the matrix, and index tables lead from a combo box entry back to its matrix column. OK runs
 * Pruefen_und_Anlegen, which puts the result into Analyse and lets the dialog close only if the
 * checks pass. The caller therefore sets kind, columns and profile before showing the dialog and
 * reads Analyse after it was accepted.
 */
#include "statistics/ui/tform_statistikgmmneu.h"

#include "core/dialogs.h"
#include "statistics/analyse_anlegen.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/tformeltastatur.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qz::statistics;

namespace {

// Only the text between the brackets goes into the formula; the words before it are for the reader
// of the list. A new entry needs both brackets, otherwise its button inserts nothing.
const char *const kVorlagen[] = {
    "linear [a*X+b]",          "Polynom 2. Grades [a*X^2+b*X+c]", "Polynom 3. Grades [a*X^3+b*X^2+c*X+d]",
    "logarithmisch [a*ln(X)]", "exponentiell [a*exp(X)]",         "potenziell [a*X^b]"};

} // namespace

TForm_StatistikGMMNeu::TForm_StatistikGMMNeu(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_StatistikGMMNeu"));
    setWindowTitle(QStringLiteral("neue Regressionsanalyse anlegen"));
    // the regression: left side = formula, the assistant and the keypad
    GroupFormel = new QGroupBox(QStringLiteral("Formel"), this);
    GroupFormel->setObjectName(QStringLiteral("GroupFormel"));
    auto *gf = new QGridLayout(GroupFormel);
    cbLinkeSeite = new QComboBox(GroupFormel);
    cbLinkeSeite->setObjectName(QStringLiteral("cbLinkeSeite"));
    MemoFormel = new QPlainTextEdit(GroupFormel);
    MemoFormel->setObjectName(QStringLiteral("MemoFormel"));
    MemoFormel->setMinimumHeight(60);
    // The filter lets eventFilter see each key press before the text field handles it.
    MemoFormel->installEventFilter(this);
    gf->addWidget(cbLinkeSeite, 0, 0);
    gf->addWidget(new QLabel(QStringLiteral("="), GroupFormel), 0, 1);
    gf->addWidget(MemoFormel, 0, 2);
    auto *assistent = new QGroupBox(QStringLiteral("Eingabeassistent"), GroupFormel);
    auto *ga = new QGridLayout(assistent);
    cbSpalten = new QComboBox(assistent);
    cbSpalten->setObjectName(QStringLiteral("cbSpalten"));
    auto *btnSpalte = new QPushButton(QStringLiteral("Spaltenkürzel einfügen"), assistent);
    cbFormeln = new QComboBox(assistent);
    cbFormeln->setObjectName(QStringLiteral("cbFormeln"));
    for (const char *v : kVorlagen)
        cbFormeln->addItem(QString::fromUtf8(v));
    auto *btnFormel = new QPushButton(QStringLiteral("Formel einfügen"), assistent);
    ga->addWidget(cbSpalten, 0, 0);
    ga->addWidget(btnSpalte, 0, 1);
    ga->addWidget(cbFormeln, 1, 0);
    ga->addWidget(btnFormel, 1, 1);
    gf->addWidget(assistent, 1, 0, 1, 3);
    gf->addWidget(new TFormeltastatur(GroupFormel, [this](const QString &t) { Taste(t); }), 2, 0, 1, 3);
    // The combo box index counts number columns only, so m_assistentSpalten translates it into the
    // matrix column. The range check also covers an empty list, where the index is -1, and a
    // matrix not yet set, since the table is then empty too.
    connect(btnSpalte, &QPushButton::clicked, this, [this] {
        const int i = cbSpalten->currentIndex();
        if (i >= 0 && i < int(m_assistentSpalten.size()))
            Einfuegen(m_matrix->GetSpalte(m_assistentSpalten[size_t(i)])->Kuerzel().trimmed());
    });
    // For "linear [a*X+b]" the brackets stand at 7 and 13, so mid(8, 5) yields "a*X+b". With a
    // matrix, Vorlage_Fuer_Spalten adapts the template to its columns; without one it is inserted
    // as it stands.
    connect(btnFormel, &QPushButton::clicked, this, [this] {
        const QString t = cbFormeln->currentText();
        const int a = int(t.indexOf(QLatin1Char('['))), b = int(t.lastIndexOf(QLatin1Char(']')));
        if (a >= 0 && b > a)
            Einfuegen(m_matrix ? Vorlage_Fuer_Spalten(t.mid(a + 1, b - a - 1), *m_matrix) : t.mid(a + 1, b - a - 1));
    });
    // the significance analysis: the dependent column and the columns
    GroupSignifikanz = new QGroupBox(QStringLiteral("Signifikanzanalyse"), this);
    GroupSignifikanz->setObjectName(QStringLiteral("GroupSignifikanz"));
    auto *gs = new QGridLayout(GroupSignifikanz);
    cbLinkeSeiteSignifikanz = new QComboBox(GroupSignifikanz);
    cbLinkeSeiteSignifikanz->setObjectName(QStringLiteral("cbLinkeSeiteSignifikanz"));
    auto *hinweis =
        new QLabel(QStringLiteral("Wählen Sie die Spalten aus, die analysiert werden sollen."), GroupSignifikanz);
    hinweis->setStyleSheet(QStringLiteral("background-color: #FFFF80; padding: 4px"));
    lbSpalten = new QListWidget(GroupSignifikanz);
    lbSpalten->setObjectName(QStringLiteral("lbSpalten"));
    gs->addWidget(cbLinkeSeiteSignifikanz, 0, 0);
    gs->addWidget(new QLabel(QStringLiteral("="), GroupSignifikanz), 0, 1);
    gs->addWidget(hinweis, 0, 2);
    gs->addWidget(lbSpalten, 1, 2);
    Hauptlayout->insertWidget(0, GroupFormel);
    Hauptlayout->insertWidget(1, GroupSignifikanz);
    // OK decides itself whether the dialog closes
    Button_OK->SetModalResult(qz::ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (Pruefen_und_Anlegen())
            accept();
    });
    // Both groups exist from here on; this first call hides the one for the significance analysis
    // until the caller chooses another kind.
    Setze_Art(Analyseart::Regression);
}

// Keeps the pointer, not a copy, so the matrix has to live as long as the dialog uses it. The
// lists are a snapshot: after columns were added or removed this must be called again, which also
// clears all ticks.
void TForm_StatistikGMMNeu::Setze_Spalten(TStatistikmodulBerechnungspalten *matrix)
{
    m_matrix = matrix;
    Listen_Fuellen();
}

// Changes only what is shown and which branch the checks take. Entries already made in the hidden
// group stay.
void TForm_StatistikGMMNeu::Setze_Art(Analyseart art)
{
    m_art = art;
    const bool regression = art == Analyseart::Regression;
    setWindowTitle(regression ? QStringLiteral("neue Regressionsanalyse anlegen")
                              : QStringLiteral("neue Signifikanzanalyse anlegen"));
    setProperty("HelpContext", regression ? 10477 : 10501);
    GroupFormel->setVisible(regression);
    GroupSignifikanz->setVisible(!regression);
}

// Rebuilds the lists together with their index tables. Both must be cleared and filled in step,
// because a combo box position is used directly as an index into the table.
void TForm_StatistikGMMNeu::Listen_Fuellen()
{
    cbLinkeSeite->clear();
    cbSpalten->clear();
    cbLinkeSeiteSignifikanz->clear();
    lbSpalten->clear();
    m_linkeSpalten.clear();
    m_assistentSpalten.clear();
    if (!m_matrix)
        return;
    for (int j = 0; j < m_matrix->Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte *s = m_matrix->GetSpalte(j);
        const QString k = s->Kuerzel().trimmed(), b = s->Get_Bezeichnung();
        // Number columns alone can stand on the left side or be offered by the assistant. With a
        // number in columns 0 and 2 and text in column 1, m_linkeSpalten becomes {0, 2}, and entry
        // 1 of the combo box means column 2. Both left-side boxes share this table, so they need
        // the same entries in the same order.
        if (Ist_Zahlenspalte(*m_matrix, j)) {
            cbSpalten->addItem(QLatin1Char('[') + k + QStringLiteral("] ") + b);
            cbLinkeSeite->addItem(k + QLatin1Char('(') + b + QLatin1Char(')'));
            cbLinkeSeiteSignifikanz->addItem(k + QLatin1Char('(') + b + QLatin1Char(')'));
            m_linkeSpalten.push_back(j);
            m_assistentSpalten.push_back(j);
        }
        // The tick list takes every column, numeric or not. The item adds itself to lbSpalten
        // through its parent argument, and the matrix index travels with it as user data, so a
        // lookup does not depend on the row.
        auto *eintrag = new QListWidgetItem(QLatin1Char('[') + k + QStringLiteral("] ") + b, lbSpalten);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        eintrag->setData(Qt::UserRole, j);
    }
    // An empty box gets -1, which the index checks elsewhere treat as no choice.
    for (QComboBox *c : {cbLinkeSeite, cbSpalten, cbLinkeSeiteSignifikanz})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// Looks for the matrix index stored in the items. The ticks are not part of the record in Analyse,
// so the caller asks for them here while the dialog still exists.
bool TForm_StatistikGMMNeu::Spalte_ausgewaehlt(int spalte) const
{
    for (int i = 0; i < lbSpalten->count(); ++i)
        if (lbSpalten->item(i)->data(Qt::UserRole).toInt() == spalte)
            return lbSpalten->item(i)->checkState() == Qt::Checked;
    return false;
}

void TForm_StatistikGMMNeu::showEvent(QShowEvent *e)
{
    TForm_StdDlg::showEvent(e);
    if (m_art == Analyseart::Regression)
        MemoFormel->setFocus();
    else
        cbLinkeSeiteSignifikanz->setFocus();
}

// Focus goes back to the formula because the button click took it away; typing continues right
// after the inserted text.
void TForm_StatistikGMMNeu::Einfuegen(const QString &text)
{
    MemoFormel->textCursor().insertText(text);
    MemoFormel->setFocus();
}

void TForm_StatistikGMMNeu::Taste(const QString &t)
{
    TFormeltastatur::Taste_In(MemoFormel, t);
}

// Returning true swallows the key, so a character that Zeichen_Erlaubt rejects never reaches the
// text field. Text inserted by Einfuegen is no key press and does not pass through here.
bool TForm_StatistikGMMNeu::eventFilter(QObject *o, QEvent *e)
{
    // the formula takes the characters of the formula language only
    if (o == MemoFormel && e->type() == QEvent::KeyPress) {
        return !TFormeltastatur::Zeichen_Erlaubt(static_cast<QKeyEvent *>(e));
    }
    return TForm_StdDlg::eventFilter(o, e);
}

// Stops at the first failed check, reports it and moves the focus to the field concerned. Analyse
// is assigned only on success, so after false it still holds its former content.
bool TForm_StatistikGMMNeu::Pruefen_und_Anlegen()
{
    auto info = [](const QString &t) { qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok); };
    if (m_art == Analyseart::Regression) {
        const QString formel = MemoFormel->toPlainText().trimmed();
        if (formel.isEmpty()) {
            info(QStringLiteral("Sie haben keine Formel für die Parameterschätzung angegeben."));
            MemoFormel->setFocus();
            return false;
        }
        // Without a valid choice the left side stays empty and is passed on like that, which
        // leaves the judgement to Regression_Pruefen.
        const int i = cbLinkeSeite->currentIndex();
        const QString links = i >= 0 && i < int(m_linkeSpalten.size())
                                  ? m_matrix->GetSpalte(m_linkeSpalten[size_t(i)])->Kuerzel()
                                  : QString();
        // A result here means an error: its Meldung is shown and its Fokus names the field to
        // correct. For other values of Fokus the focus stays where it is.
        if (const auto f = Regression_Pruefen(formel, links, *m_matrix)) {
            info(f->Meldung);
            if (f->Fokus == Formelfehler::Linke_Seite)
                cbLinkeSeite->setFocus();
            else if (f->Fokus == Formelfehler::Formel)
                MemoFormel->setFocus();
            return false;
        }
        Analyse = Neue_Analyse(m_profil, Analyseart::Regression, links.trimmed(), formel);
        return true;
    }
    const int i = cbLinkeSeiteSignifikanz->currentIndex();
    if (i < 0 || i >= int(m_linkeSpalten.size())) {
        info(QStringLiteral("Sie haben noch keinen Parameter für die linke Seite der Gleichung gewählt."));
        cbLinkeSeiteSignifikanz->setFocus();
        return false;
    }
    // A significance analysis has no formula, so that argument is empty; the left side comes from
    // the same index table as for the regression.
    Analyse = Neue_Analyse(m_profil, Analyseart::Signifikanz,
                           m_matrix->GetSpalte(m_linkeSpalten[size_t(i)])->Kuerzel().trimmed(), QString());
    return true;
}
