#include "landindex/ui/tform_brw_anp_memo.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "lookup/ui/tform_textbaustein_auswahl.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/editcommit.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/ui/buttonglyphs.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qz;

TForm_BRW_Anp_Memo::TForm_BRW_Anp_Memo(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_datenbank(Dienste.Datenbank)
    , m_vertrag(Dienste.Vertrag)
{
    setObjectName(QStringLiteral("Form_BRW_Anp_Memo"));
    setSizeGripEnabled(true);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    Memo = new QPlainTextEdit(flaeche);
    Memo->setObjectName(QStringLiteral("Memo"));
    layout->addWidget(Memo, 1);
    auto *knoepfe = new QHBoxLayout;
    Button_Textbausteine = new QPushButton(QStringLiteral("&Textbausteinassistent"), flaeche);
    Button_Loeschen = new QPushButton(QStringLiteral("&Löschen"), flaeche);
    knoepfe->addWidget(Button_Textbausteine);
    knoepfe->addWidget(Button_Loeschen);
    knoepfe->addStretch(1);
    layout->addLayout(knoepfe);
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(Button_Textbausteine, &QPushButton::clicked, this, &TForm_BRW_Anp_Memo::Textbausteine);
    connect(Button_Loeschen, &QPushButton::clicked, this, &TForm_BRW_Anp_Memo::Loeschen);

    m_update = std::make_unique<data::UpdateSQL>(QStringLiteral("MEMOFELDER"));
    m_text = Dienste.Datenbank.Create_IBQuery();
    m_text->sql().setText(QStringLiteral("SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID"));
    m_text->generatorField = {QStringLiteral("ID"), QStringLiteral("G_MEMOFELDER")};
    m_text->setUpdateObject(m_update.get());
    data::DataBinding::bind(Memo, new data::DataSource(m_text.get(), this), QStringLiteral("TEXT"));
    resize(560, 340);
}

TForm_BRW_Anp_Memo::~TForm_BRW_Anp_Memo()
{
    if (m_text) {
        try {
            if (m_text->isActive() && m_text->state() != data::DataSetState::Browse)
                m_text->cancel();
            m_text->close();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Anpassungstext: Schließen beim Abbau");
        }
    }
}

void TForm_BRW_Anp_Memo::Setze_Memo_ID_Feld(data::DataSet *Datensatz, const QString &Feld)
{
    m_besitzer = Datensatz;
    m_feld = Feld;
}

bool TForm_BRW_Anp_Memo::Bearbeitbar() const
{
    return m_text && !m_vertrag.Get_Read_Only() && m_besitzer && m_besitzer->isActive();
}

void TForm_BRW_Anp_Memo::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!m_text || !m_besitzer || !m_besitzer->isActive())
        return;
    const data::Field &id = m_besitzer->fieldByName(m_feld);
    m_text->close();
    m_text->paramByName(QStringLiteral("ID")).setValue(id.isNull() ? QVariant(-1) : id.value());
    m_text->open();
    const bool schreiben = Bearbeitbar();
    Memo->setReadOnly(!schreiben);
    Button_Loeschen->setEnabled(schreiben);
    Button_Textbausteine->setEnabled(schreiben && Textbaustein_Gruppe != -1);
    if (!schreiben)
        return;
    if (m_text->isEmpty())
        m_text->append();
    else
        Edit_DataSet(*m_text);
}

bool TForm_BRW_Anp_Memo::Speichern()
{
    qz::data::Offene_Eingaben_Uebernehmen(this);
    Post_DataSet(*m_text);
    Edit_DataSet(*m_besitzer);
    m_besitzer->fieldByName(m_feld).setValue(m_text->fieldByName(QStringLiteral("ID")).value());
    return true;
}

void TForm_BRW_Anp_Memo::done(int r)
{
    if (r == QDialog::Accepted && Bearbeitbar()) {
        try {
            Speichern();
        } catch (const std::exception &e) {
            MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
            return;
        }
    }
    if (m_text && m_text->isActive()) {
        if (m_text->state() != data::DataSetState::Browse)
            m_text->cancel();
        m_text->close();
    }
    TForm_StdDlg::done(r);
}

void TForm_BRW_Anp_Memo::Loeschen()
{
    if (!Bearbeitbar())
        return;
    if (MessageDlg(QStringLiteral("Möchten Sie wirklich den Begründungs-/Erläuterungstext vollständig entfernen?"),
                   MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return;
    Edit_DataSet(*m_text);
    m_text->fieldByName(QStringLiteral("TEXT")).setAsString(QString());
    Speichern();
    Edit_DataSet(*m_text);
}

void TForm_BRW_Anp_Memo::Textbausteine()
{
    if (!Bearbeitbar())
        return;
    Edit_DataSet(*m_text);
    TForm_Textbaustein_Auswahl::Textbaustein_Auswaehlen(m_datenbank, QStringLiteral("Textbausteinassistent"),
                                                        Textbaustein_Gruppe,
                                                        &m_text->fieldByName(QStringLiteral("TEXT")));
}

void TForm_BRW_Anp_Memo::Notiz_Button_Aktualisieren(qz::Datenbankdienst &Datenbank, const data::Field &Feld,
                                                    QAbstractButton &Button)
{
    QString text;
    if (!Feld.isNull()) {
        std::unique_ptr<fb::Statement> s = Datenbank.Create_IBSQL();
        s->setSql(QStringLiteral("SELECT TEXT FROM MEMOFELDER WHERE ID=:ID"));
        s->param(QStringLiteral("ID")).setValue(Feld.asInteger());
        s->execute();
        if (!s->eof())
            text = s->value(0).toString();
        s->close();
    }
    const QString glyphe = text.isEmpty() ? QStringLiteral("Notiz") : QStringLiteral("Notizvoll");
    Button.setProperty("Glyphe", glyphe);
    Button.setIcon(glyphIcon(glyphe.toUpper()));
}
