#pragma once

// A fresh main database with the profile store on it, a criteria form made
// of the widgets the store knows, and small readers of the stored rows.

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/criteria/tsearchstring.h"
#include "search/profiles/tdm_suchprofile.h"
#include "search/ui/suchprofil_komponenten.h"
#include "tests/support/anweisungen.h"
#include "tests/support/testdatabase.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

// A criteria form: two edits (the second refuses loading), three check
// boxes, an invisible criteria text, an embedded criteria page with an edit
// of its own, and a plain line edit of no stored kind.
struct Testsuchformular {
    QWidget form;
    TQZ_SearchEdit *editA;
    TQZ_SearchEdit *editFest;
    QCheckBox *boxJa;
    QCheckBox *boxNein;
    QCheckBox *boxGrau;
    TSearchString *text;
    QWidget *seite;
    TQZ_SearchEdit *seitenEdit;

    Testsuchformular()
    {
        form.setObjectName(QStringLiteral("Form_Testsuche"));
        form.setProperty("Suchformular", true);
        auto *layout = new QVBoxLayout(&form);
        auto *panel = new QWidget(&form); // components may sit in panels
        auto *p = new QVBoxLayout(panel);
        editA = new TQZ_SearchEdit(panel);
        editA->setObjectName(QStringLiteral("Edit_Ort"));
        editFest = new TQZ_SearchEdit(panel);
        editFest->setObjectName(QStringLiteral("Edit_Fest"));
        editFest->AllowLoad = false;
        p->addWidget(editA);
        p->addWidget(editFest);
        layout->addWidget(panel);
        boxJa = box("CB_Ja");
        boxNein = box("CB_Nein");
        boxGrau = box("CB_Grau");
        text = new TSearchString(&form, QStringLiteral("SS_Besonderheiten"));
        seite = new QWidget(&form);
        seite->setObjectName(QStringLiteral("Seite_Gebaeude"));
        seite->setProperty("Suchformular", true);
        seitenEdit = new TQZ_SearchEdit(seite);
        seitenEdit->setObjectName(QStringLiteral("Edit_Ort")); // the same name on the page
        layout->addWidget(seite);
    }

    QCheckBox *box(const char *name)
    {
        auto *b = new QCheckBox(&form);
        b->setObjectName(QString::fromLatin1(name));
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
        form.layout()->addWidget(b);
        return b;
    }
};

class ProfilDB : public ::testing::Test
{
protected:
    void SetUp() override
    {
        search::Suchkomponenten_Installieren();
        db = datei.attach();
        store = std::make_unique<TDM_Suchprofile>(db.get());
    }
    void TearDown() override
    {
        store.reset();
        db.reset();
    }

    void ausfuehren(const QString &sql, const QVariantList &parameter = {}) { Ausfuehren(*db, sql, parameter); }

    // The rows of a statement, each as its values.
    QList<QVariantList> zeilen(const QString &sql, const QVariantList &parameter = {})
    {
        return Zeilen(*db, sql, parameter);
    }

    qint64 anzahl(const QString &sql, const QVariantList &parameter = {})
    {
        return zeilen(sql, parameter).value(0).value(0).toLongLong();
    }

    // FORMULAR/KOMPONENTE=WERT of a profile, in key order.
    QStringList werte(int profil)
    {
        QStringList r;
        for (const QVariantList &z : zeilen(
                 QStringLiteral("SELECT FORMULAR, KOMPONENTE, WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=? ORDER BY ID"),
                 {profil}))
            r << z[0].toString() + u'/' + z[1].toString() + u'=' + z[2].toString();
        return r;
    }

    TestDatabase datei;
    std::unique_ptr<fb::Database> db;
    std::unique_ptr<TDM_Suchprofile> store;
};

} // namespace qz::test
