// Standard error of this process, caught into a temporary file while a capture lives; Text()
// ends the capture and gives what was written.
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>

#include <cstdio>

class StderrCapture {
public:
    StderrCapture() : m_file(QDir::tempPath() + QStringLiteral("/brimlo-stderr-XXXXXX"))
    {
        m_file.open();
        std::fflush(stderr);
        m_nSaved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    QByteArray Text()
    {
        Restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void Restore()
    {
        if (m_nSaved < 0)
            return;
        std::fflush(stderr);
        dup2(m_nSaved, STDERR_FILENO);
        close(m_nSaved);
        m_nSaved = -1;
    }
    QTemporaryFile m_file;
    int m_nSaved = -1;
};
