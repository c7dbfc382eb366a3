#pragma once
// The splash window: bitmap 102 in a window without border, centred on the screen, from
// the main frame's creation until its 1500 ms timer runs out or the first key or click.

#include <QImage>
#include <QWidget>

class QEvent;

class CSplashWnd : public QWidget {
public:
    enum { kTimerId = 1, kTimeout = 1500 };

    // The command line allows the splash window (not when embedded or automated).
    static void EnableSplashScreen(bool enable = true);
    static bool IsSplashScreenEnabled();
    // Shows the window, once, when enabled (the main frame calls it as it is created).
    static void ShowSplashScreen(QWidget* parent = nullptr);
    // Every event of the program passes here first while the window shows: a key or a
    // mouse button hides it and is consumed (1); otherwise 0.
    static int PreTranslateAppMessage(QObject* watched, QEvent* event);
    // The one window, null when none shows.
    static CSplashWnd* Current();

    // Destroys the window, clears the pointer and updates the main window.
    void HideSplashScreen();
    // The timer's message (the test driver fires it).
    void OnTimer(int timerId);
    const QImage& Bitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    explicit CSplashWnd(QImage bitmap);
    ~CSplashWnd() override;

    QImage m_bitmap;
    int m_timer = 0;
};
