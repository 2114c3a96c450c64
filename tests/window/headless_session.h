#pragma once
// A private desktop session for driving the window without a screen: the
// offscreen platform, and fresh runtime and configuration folders so that
// nothing of the user's own settings is read or changed.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace boardlark::window_test {

class HeadlessSession {
public:
    HeadlessSession() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QTemporaryDir makes its folders readable by the owner alone (0700).
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }

private:
    QTemporaryDir runtime_;
    QTemporaryDir config_;
};

}  // namespace boardlark::window_test
