/*
 * Start and finish share the one process-wide trace, so the finishing call needs no handle and
 * does nothing if tracing never began.
 */
#include "app/TraceFromEnvironment.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "link/LinkTrace.h"
#include "platform/PrintableText.h"

bool StartTraceFromEnvironment(const std::string& program)
{
    // Qt gives the variable as UTF-8 on every platform (Windows keeps it in UTF-16).
    const std::string path = qEnvironmentVariable("VELDO_TRACE").toStdString();
    // Unset and empty look alike here and count as success; false means a requested trace failed.
    if (path.empty()) return true;
    std::string reason;
    if (LinkTrace::OfProcess().Start(path, program, reason)) return true;
    std::fprintf(stderr, "Dravolen_Setup: cannot create the trace file %s: %s\n", PrintableText(path).c_str(),
                 reason.c_str());
    return false;
}

void FinishTrace()
{
    LinkTrace& trace = LinkTrace::OfProcess();
    if (!trace.IsOn()) return;
    trace.Stop();
    // Asked only after Stop, whose last writes can fail too.
    if (trace.WriteFailed()) {
        std::fprintf(stderr, "Dravolen_Setup: the trace is incomplete: %s\n", trace.WriteError().c_str());
    }
}
