// The end of the program after a logout or a kill: windows close from the
// top, and a dialog's caller finishes before the window below it closes.

#include "core/ui/fensterschliessen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace {

// A window that, like the market report window, writes and frees its data
// when it is done; what it opened a dialog for still uses the data after
// that dialog returns.
class Aeusseres : public QDialog
{
public:
    QStringList &Ablauf;
    std::unique_ptr<int> Daten = std::make_unique<int>(7);
    bool Fragt = false;

    Aeusseres(QWidget *besitzer, QStringList &ablauf)
        : QDialog(besitzer)
        , Ablauf(ablauf)
    {
        setWindowTitle(QStringLiteral("außen"));
    }

    void Inneres_Zeigen()
    {
        QDialog inneres(this);
        inneres.setWindowTitle(QStringLiteral("innen"));
        // the end comes while the inner dialog runs
        QTimer::singleShot(0, &inneres, [] { qz::Fenster_Von_Oben_Schliessen(); });
        inneres.exec();
        // the caller still works with the window's data
        Ablauf << (Daten ? QStringLiteral("innen zurück, Daten da") : QStringLiteral("innen zurück, Daten weg"));
    }

    void done(int r) override
    {
        Ablauf << QStringLiteral("außen geschrieben");
        Daten.reset();
        QDialog::done(r);
    }
};

class Hauptfenster : public QMainWindow
{
public:
    QStringList &Ablauf;
    explicit Hauptfenster(QStringList &ablauf)
        : Ablauf(ablauf)
    { }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        Ablauf << QStringLiteral("Hauptfenster zu");
        QMainWindow::closeEvent(e);
    }
};

// Opens the outer window with the inner dialog on top, ends the program
// while both are open and returns what happened, in order.
std::string Beenden_Mit_Zwei_Dialogen()
{
    QStringList ablauf;
    Hauptfenster haupt(ablauf);
    haupt.show();
    Aeusseres aussen(&haupt, ablauf);
    QTimer::singleShot(0, &aussen, [&aussen] { aussen.Inneres_Zeigen(); });
    aussen.exec();
    ablauf << QStringLiteral("außen zurück");
    EXPECT_TRUE(QTest::qWaitFor([&haupt] { return !haupt.isVisible(); }, 10000));
    return ablauf.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(FensterSchliessen, VonObenNachdemDerAufruferFertigIst)
{
    EXPECT_EQ(Beenden_Mit_Zwei_Dialogen(),
              "innen zurück, Daten da | außen geschrieben | außen zurück | Hauptfenster zu");
}

TEST(FensterSchliessen, EinFensterDasFragtHaeltDasEndeAuf)
{
    // a window that asks instead of closing stays; the person decides
    QWidget haupt;
    haupt.show();
    struct Fragend : QDialog {
        using QDialog::QDialog;
        void closeEvent(QCloseEvent *e) override { e->ignore(); }
    } dialog(&haupt);
    bool offen = false;
    QTimer::singleShot(0, [&] {
        qz::Fenster_Von_Oben_Schliessen();
        offen = dialog.isVisible() && haupt.isVisible();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(offen);
    EXPECT_TRUE(haupt.isVisible());
}

TEST(FensterSchliessen, OhneDialogSchliessenAlleFenster)
{
    QWidget a;
    QWidget b;
    a.show();
    b.show();
    qz::Fenster_Von_Oben_Schliessen();
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(b.isVisible());
}
