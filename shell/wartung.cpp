#include "shell/wartung.h"

#include <algorithm>

namespace qz {

namespace {

constexpr int kWartungIntervall = 30000;
constexpr int kVollbildIntervall = 250;
constexpr int kProSekIntervall = 1000;
// The countdown closes the program at the first tick after this many minutes.
constexpr qint64 kWartungMinuten = 6;

} // namespace

Wartung::Wartung(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
    Timer_Wartung_Close.setInterval(kWartungIntervall);
    TimerFullscreen.setInterval(kVollbildIntervall);
    TimerProSek.setInterval(kProSekIntervall);
    connect(&Timer_Wartung_Close, &QTimer::timeout, this, &Wartung::Timer_Wartung_CloseTimer);
    connect(&TimerFullscreen, &QTimer::timeout, this, &Wartung::TimerFullscreenTimer);
    connect(&TimerProSek, &QTimer::timeout, this, &Wartung::TimerProSekTimer);
    TimerFullscreen.start();
}

Wartung::~Wartung() = default;

const QStringList &Wartung::Gesperrte_Aktionen()
{
    static const QStringList aktionen = {
        QStringLiteral("ActionKaufpreiserfassung"),
        QStringLiteral("ActionKaufpreisauskunft"),
        QStringLiteral("ActionStatistiken"),
        QStringLiteral("Action_Suche_freie_Selektion"),
        QStringLiteral("ActionAuswerten"),
        QStringLiteral("ActionTabellen"),
        QStringLiteral("ActionEinstellungen"),
        QStringLiteral("ActionExtras"),
        QStringLiteral("Action_Buero_Orts_Infodatenbank"),
        QStringLiteral("Action_Extras_Taschenrechner"),
        QStringLiteral("Action_Extras_Website"),
        QStringLiteral("Action_Hilfe_Info"),
        QStringLiteral("Action_Hilfe_Gesetze"),
    };
    return aktionen;
}

QString Wartung::Aufforderung()
{
    return QStringLiteral("Der Datenbankadministrator fordert Sie auf, Ihre Arbeiten mit Tarnholt-Quendra "
                          "unverzüglich abzuschließen und das Programm zu beenden. Dieser Schritt ist notwendig, "
                          "da allgemeine Wartungsarbeiten an der Datenbank durchgeführt werden müssen. ");
}

QString Wartung::Erinnerung(int vergangeneMinuten)
{
    return QStringLiteral("Tarnholt-Quendra wird in ") + QString::number(kWartungMinuten - vergangeneMinuten)
           + QStringLiteral(" min. automatisch beendet.");
}

QDateTime Wartung::jetzt() const
{
    return m_hooks.jetzt ? m_hooks.jetzt() : QDateTime::currentDateTime();
}

void Wartung::Wartung_Ankuendigen()
{
    // The countdown starts with the notice, not with its answer: a
    // workstation nobody attends ends on time all the same (the ticks run
    // inside the open notice). A running countdown starts again from the
    // new notice.
    if (m_hooks.aktionenSchalten)
        m_hooks.aktionenSchalten(Gesperrte_Aktionen(), false);
    Wartung_Start = jetzt();
    Timer_Wartung_Close.start();
    MessageDlg(Aufforderung() + QStringLiteral("Das Programm wird sich in 5min selbst beenden."),
               MessageType::Information, DialogButton::Ok);
}

ModalResult Wartung::Information_Anzeigen()
{
    return MessageDlg(Aufforderung(), MessageType::Information, DialogButton::Ok);
}

void Wartung::Timer_Wartung_CloseTimer()
{
    if (!Wartung_Start.isValid())
        return;
    // a clock set back counts as no time elapsed
    const qint64 sekunden = std::max<qint64>(0, Wartung_Start.secsTo(jetzt()));
    const qint64 minuten = sekunden / 60;
    if (minuten >= kWartungMinuten) {
        Timer_Wartung_Close.stop();
        Wartung_Beenden = true;
        if (m_hooks.programmBeenden)
            m_hooks.programmBeenden();
        return;
    }
    if (sekunden % 60 >= 30)
        return;
    // The reminder shows from the event loop, not inside this tick: a timer
    // does not tick again while one of its ticks waits in a box nobody
    // answers, and the countdown must go on under an open reminder.
    const QString text = Erinnerung(static_cast<int>(minuten));
    QMetaObject::invokeMethod(
        this, [this, text] { Erinnerung_Zeigen(text); }, Qt::QueuedConnection);
}

void Wartung::Erinnerung_Zeigen(const QString &text)
{
    // the program may have closed before the reminder's turn came
    if (Wartung_Beenden)
        return;
    MessageRequest r;
    r.text = text;
    r.type = MessageType::Warning;
    r.buttons = DialogButton::Ok;
    r.caption = QStringLiteral("Warnung");
    Dialogs::current().message(r);
}

void Wartung::TimerFullscreenTimer()
{
    TimerFullscreen.stop();
    if (m_hooks.arbeitsbereichSetzen)
        m_hooks.arbeitsbereichSetzen();
}

void Wartung::TimerProSekTimer()
{
    if (m_hooks.proSekunde)
        m_hooks.proSekunde();
}

} // namespace qz
