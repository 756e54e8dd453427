/*
 * Lets the user tick stored text modules of a topic and writes the ticked parts into a data field
 * or a memo control. The constructor binds the controls to the data source of TTextbausteine;
 * topic and target are set afterwards, and FormShow() opens the tables for them. Leaving goes
 * through done(): OK stores edited modules and fills the target, another result asks about pending
 * edits, and both can keep the dialog open. Tables are closed before the base class ends the
 * dialog.
 */
#include "lookup/ui/tform_textbaustein_auswahl.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "lookup/ttextbausteine.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TForm_Textbaustein_Auswahl::TForm_Textbaustein_Auswahl(qz::Datenbankdienst &Datenbank, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_texte(std::make_unique<TTextbausteine>(Datenbank.Hauptdatenbank()))
{
    setObjectName(QStringLiteral("Form_Textbaustein_Auswahl"));
    setWindowTitle(QStringLiteral("Auswahl der Textbausteine"));
    setProperty("HelpContext", 20110);
    BitBtn_Std_Help->setProperty("HelpContext", 20110);
    Button_OK->setText(QStringLiteral("Auswahl ü&bernehmen"));
    Button_OK->setGeometry(255, 4, 143, 31);

    auto *flaeche = new QWidget(this);
    Hauptlayout->insertWidget(0, flaeche, 1);
    auto *raster = new QGridLayout(flaeche);

    auto *kopf = new QFrame(flaeche);
    // Disabling the frame disables the edit in it as well, so the heading shows but cannot take
    // the focus.
    kopf->setEnabled(false);
    auto *kopfLayout = new QVBoxLayout(kopf);
    edFeldName = new QLineEdit(kopf);
    edFeldName->setObjectName(QStringLiteral("edFeldName"));
    edFeldName->setReadOnly(true);
    kopfLayout->addWidget(edFeldName);
    raster->addWidget(kopf, 0, 0, 1, 2);

    CheckBox1 = new QCheckBox(QStringLiteral("Textauswahl:"), flaeche);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DBComboEdit_Auswahl = new QComboBox(flaeche);
    DBComboEdit_Auswahl->setObjectName(QStringLiteral("DBComboEdit_Auswahl"));
    DBComboEdit_Auswahl->setEditable(true);
    DBComboEdit_Auswahl->setToolTip(QStringLiteral("Anlegen individueller Auswahlmenüs"));
    raster->addWidget(CheckBox1, 1, 0);
    raster->addWidget(DBComboEdit_Auswahl, 1, 1);

    struct Baustein {
        // Pointers to the member pointers, so that the loop below can create each control straight
        // into its member.
        QCheckBox **box;
        QPlainTextEdit **memo;
        const char *name;
        const char *memoName;
        const char *titel;
        const char *feld;
    };
    const Baustein bausteine[] = {
        {&CheckBox2, &me01, "CheckBox2", "me01", "Textbaustein 1:", "NOTIZ_1"},
        {&CheckBox3, &me02, "CheckBox3", "me02", "Textbaustein 2:", "NOTIZ_2"},
        {&CheckBox4, &me03, "CheckBox4", "me03", "Textbaustein 3:", "NOTIZ_3"},
    };
    // Row 0 holds the heading and row 1 the selection text, so the three modules take rows 2 to 4.
    int zeile = 2;
    int nummer = 1;
    for (const Baustein &b : bausteine) {
        *b.box = new QCheckBox(QString::fromUtf8(b.titel), flaeche);
        (*b.box)->setObjectName(QString::fromLatin1(b.name));
        *b.memo = new QPlainTextEdit(flaeche);
        (*b.memo)->setObjectName(QString::fromLatin1(b.memoName));
        (*b.memo)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        (*b.memo)->setToolTip(
            QStringLiteral("Hier kann der individuelle Textbaustein Nr. %1 angelegt werden").arg(nummer++));
        qz::data::DataBinding::bind(*b.memo, m_texte->DS_TEXTBAUSTEINE, QString::fromLatin1(b.feld));
        raster->addWidget(*b.box, zeile, 0, Qt::AlignTop);
        raster->addWidget(*b.memo, zeile++, 1);
    }
    qz::data::DataBinding::bind(DBComboEdit_Auswahl, m_texte->DS_TEXTBAUSTEINE, QStringLiteral("BEZ"));
    // a box enables its edit control exactly when it is checked
    const std::pair<QCheckBox *, QWidget *> paare[] = {
        {CheckBox1, DBComboEdit_Auswahl}, {CheckBox2, me01}, {CheckBox3, me02}, {CheckBox4, me03}};
    // The init captures are needed because C++17 does not let a lambda capture structured bindings
    // directly. The clicked signal comes from the user, not from setChecked().
    for (const auto &[box, edit] : paare)
        connect(box, &QCheckBox::clicked, edit, [box = box, edit = edit] { edit->setEnabled(box->isChecked()); });
    resize(587, 460);
}

// Defined here because the header only declares TTextbausteine, and unique_ptr needs the complete
// type to delete it.
TForm_Textbaustein_Auswahl::~TForm_Textbaustein_Auswahl() = default;

// Keeps the dataset and the field name instead of the field itself. The QPointer turns null when
// the dataset is destroyed, and the field is looked up again when writing. A null field clears the
// target.
void TForm_Textbaustein_Auswahl::Setze_Zielfeld(qz::data::Field *Feld)
{
    Zieldatensatz = Feld ? Feld->dataSet() : nullptr;
    Zielfeldname = Feld ? Feld->fieldName() : QString();
}

void TForm_Textbaustein_Auswahl::FormShow()
{
    TForm_StdDlg::FormShow();
    // OK needs a target, either a dataset or a memo, and a topic; 0 stands for no topic.
    Button_OK->setEnabled((Zieldatensatz || Zielmemo) && Thema != 0);
    Fehler_Anzeigen([&] {
        m_texte->Oeffnen(Thema);
        // the selection texts in their order
        qz::data::Query &auswahl = *m_texte->Table_TEXTBAUSTEINE_AUSWAHL;
        std::vector<std::pair<int, QString>> texte;
        for (qz::data::Walk walk(auswahl); !auswahl.eof(); auswahl.next())
            texte.emplace_back(auswahl.fieldByName(QStringLiteral("SORT_ORDER")).asInteger(),
                               auswahl.fieldByName(QStringLiteral("BEZ")).asString());
        // The stable sort keeps the order of the query for equal SORT_ORDER values: (2, B), (1,
        // A), (2, C) becomes A, B, C.
        std::stable_sort(texte.begin(), texte.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        const QString aktuell = DBComboEdit_Auswahl->currentText();
        // Clearing and refilling changes the text of the combo box. Blocked signals keep this from
        // looking like input, and the text shown before is put back afterwards.
        DBComboEdit_Auswahl->blockSignals(true);
        DBComboEdit_Auswahl->clear();
        for (const auto &t : texte)
            DBComboEdit_Auswahl->addItem(t.second);
        DBComboEdit_Auswahl->setEditText(aktuell);
        DBComboEdit_Auswahl->blockSignals(false);
        qz::data::Query &bausteine = *m_texte->Table_TEXTBAUSTEINE;
        // without a topic there is nothing to keep
        if (bausteine.isEmpty() && Thema != 0) {
            qz::MessageDlg(
                QStringLiteral("Zum ausgewählten Thema sind keine Textbausteine in der Datenbank enthalten."),
                qz::MessageType::Information, qz::DialogButton::Ok);
            bausteine.append();
            // The topic is the row ID, so what is typed now is stored as the modules of this
            // topic.
            bausteine.fieldByName(QStringLiteral("ID")).setAsInteger(Thema);
            Button_Cancel->setFocus();
        }
    });
}

// Collects the lines in the order of the boxes. With BEZ "Befund" and a first memo of two lines,
// both ticked, the result has three lines. A ticked but empty memo adds nothing.
QStringList TForm_Textbaustein_Auswahl::Gewaehlte_Zeilen() const
{
    QStringList zeilen;
    qz::data::Query &bausteine = *m_texte->Table_TEXTBAUSTEINE;
    if (CheckBox1->isChecked() && bausteine.isActive())
        zeilen << bausteine.fieldByName(QStringLiteral("BEZ")).asString();
    for (const auto &[box, memo] :
         {std::pair<QCheckBox *, QPlainTextEdit *>(CheckBox2, me01), {CheckBox3, me02}, {CheckBox4, me03}})
        if (box->isChecked() && !memo->toPlainText().isEmpty())
            zeilen << memo->toPlainText().split(QLatin1Char('\n'));
    return zeilen;
}

bool TForm_Textbaustein_Auswahl::Uebernehmen()
{
    // Set as the last step of the block, so an error in an earlier step leaves it false and done()
    // keeps the dialog open.
    bool fertig = false;
    Fehler_Anzeigen([&] {
        qz::data::Query &bausteine = *m_texte->Table_TEXTBAUSTEINE;
        // Posted before the target is touched: if the post fails, the target keeps its content.
        if (bausteine.isActive())
            Post_DataSet(bausteine);
        const QStringList zeilen = Gewaehlte_Zeilen();
        if (Zieldatensatz && !Zielfeldname.isEmpty()) {
            // The target is put into edit state and not posted here. Without a ticked box it
            // receives an empty text.
            Edit_DataSet(*Zieldatensatz);
            Zieldatensatz->fieldByName(Zielfeldname).setAsString(zeilen.join(QLatin1Char('\n')));
        }
        if (Zielmemo) {
            Zielmemo->clear();
            for (const QString &z : zeilen)
                Zielmemo->appendPlainText(z);
        }
        fertig = true;
    });
    return fertig;
}

// Returns true when the dialog may close. The question asks about taking the edits back, so No
// stores them and another answer discards them; the target is left alone either way.
bool TForm_Textbaustein_Auswahl::Abbrechen()
{
    qz::data::Query &bausteine = *m_texte->Table_TEXTBAUSTEINE;
    if (!bausteine.isEditing())
        return true;
    const qz::ModalResult antwort =
        qz::MessageDlg(QStringLiteral("Möchten Sie Ihre Änderungen in den Textbausteinen zurücknehmen"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No);
    bool fertig = false;
    Fehler_Anzeigen([&] {
        if (antwort == qz::ModalResult::No)
            Post_DataSet(bausteine);
        else
            bausteine.cancel();
        fertig = true;
    });
    return fertig;
}

void TForm_Textbaustein_Auswahl::done(int r)
{
    // a refused post keeps the dialog open with what was typed
    if (r == static_cast<int>(qz::ModalResult::Ok) ? !Uebernehmen() : !Abbrechen())
        return;
    Fehler_Anzeigen([&] {
        // The edits are normally settled by now; a record still in edit state is dropped before
        // the tables are closed.
        qz::data::Query &bausteine = *m_texte->Table_TEXTBAUSTEINE;
        if (bausteine.isEditing())
            bausteine.cancel();
        m_texte->Schliessen();
    });
    TForm_StdDlg::done(r);
}

void TForm_Textbaustein_Auswahl::Textbaustein_Auswaehlen(qz::Datenbankdienst &Datenbank, const QString &Ueberschrift,
                                                         int Thema, qz::data::Field *Feld)
{
    if (Thema == -1 || !Feld)
        return;
    TForm_Textbaustein_Auswahl picker(Datenbank);
    picker.setWindowTitle(Ueberschrift);
    picker.edFeldName->setText(Ueberschrift);
    // Topic and target have to be set before exec(), because FormShow() reads them to enable OK
    // and to open the tables.
    picker.Thema = Thema;
    picker.Setze_Zielfeld(Feld);
    picker.exec();
}
