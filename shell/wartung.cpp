#include "shell/wartung.h"

#include <algorithm>

namespace qz {

namespace {

constexpr int kWartungIntervall = 30000;
constexpr int kVollbildIntervall = 250;
constexpr int kProSekIntervall = 1000;
// The countdown closes the program this many minutes after the notice, the
// time the notice announces.
constexpr qint64 kWartungMinuten = 5;

} // namespace

Wartung::Wartung(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
    Timer_Wartung_Close.setInterval(kWartungIntervall);
    Timer_Wartung_Close.setTimerType(Qt::PreciseTimer);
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

QString Wartung::Erinnerung(int vergangeneMinuten, const QDateTime &ende)
{
    return QStringLiteral("Tarnholt-Quendra wird in ") + QString::number(kWartungMinuten - vergangeneMinuten)
           + QStringLiteral(" min. automatisch beendet (um %1 Uhr).").arg(ende.toString(QStringLiteral("HH:mm:ss")));
}

QString Wartung::Ankuendigung(const QDateTime &ende)
{
    return Aufforderung()
           + QStringLiteral("Das Programm wird sich in %1min selbst beenden (um %2 Uhr); ein geöffneter Vertrag wird "
                            "dabei mit den erfassten Angaben gespeichert.")
                 .arg(kWartungMinuten)
                 .arg(ende.toString(QStringLiteral("HH:mm:ss")));
}

QDateTime Wartung::Wartung_Ende() const
{
    return Wartung_Start.isValid() ? Wartung_Start.addSecs(kWartungMinuten * 60) : QDateTime();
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
    // the tick as set (30 s), taken before the countdown shortens its last
    if (!Timer_Wartung_Close.isActive())
        m_takt = Timer_Wartung_Close.interval();
    Timer_Wartung_Close.start(m_takt);
    MessageRequest r;
    r.text = Ankuendigung(Wartung_Ende());
    r.type = MessageType::Information;
    r.buttons = DialogButton::Ok;
    Hinweis_Zeigen(r);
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
    const QDateTime nun = jetzt();
    const qint64 sekunden = std::max<qint64>(0, Wartung_Start.secsTo(nun));
    const qint64 minuten = sekunden / 60;
    const qint64 bisEnde = nun.msecsTo(Wartung_Ende());
    if (bisEnde <= 0) {
        Timer_Wartung_Close.stop();
        Wartung_Beenden = true;
        if (m_hooks.programmBeenden)
            m_hooks.programmBeenden();
        return;
    }
    // the last tick comes at the announced time, not up to half a minute
    // after it
    Timer_Wartung_Close.setInterval(static_cast<int>(std::min<qint64>(m_takt, bisEnde)));
    // once a minute a reminder, unless a box of the countdown is still open:
    // its end time holds, and boxes nobody answers do not pile up
    if (sekunden % 60 >= 30 || minuten == 0 || m_offeneHinweise > 0)
        return;
    // The reminder shows from the event loop, not inside this tick: a timer
    // does not tick again while one of its ticks waits in a box nobody
    // answers, and the countdown must go on under an open reminder.
    MessageRequest r;
    r.text = Erinnerung(static_cast<int>(minuten), Wartung_Ende());
    r.type = MessageType::Warning;
    r.buttons = DialogButton::Ok;
    r.caption = QStringLiteral("Warnung");
    ++m_offeneHinweise; // counted from now, so that the next tick waits for it
    QMetaObject::invokeMethod(
        this,
        [this, r] {
            --m_offeneHinweise;
            // the program may have closed before the reminder's turn came
            if (!Wartung_Beenden)
                Hinweis_Zeigen(r);
        },
        Qt::QueuedConnection);
}

void Wartung::Hinweis_Zeigen(const MessageRequest &r)
{
    ++m_offeneHinweise;
    struct Zu {
        int &n;
        ~Zu() { --n; }
    } zu {m_offeneHinweise};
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
