// Threads that do not run when started, for the window tests of the worker and the background
// job: while holding, every thread the program starts (after the first nSkip) waits until
// ReleaseHeldThreads before it runs. The program's pthread_create is replaced to do that, so a
// test program includes this header once.
#pragma once

#include <dlfcn.h>
#include <pthread.h>

#include <condition_variable>
#include <mutex>

#include "search/search_globals.h"

namespace {

std::mutex g_mtxHold;
std::condition_variable g_cvHold;
bool g_bHoldThreads = false;
int g_nHoldSkip = 0;  // threads still to start unheld while holding

void HoldThreads(int nSkip = 0)
{
    std::lock_guard<std::mutex> lock(g_mtxHold);
    g_bHoldThreads = true;
    g_nHoldSkip = nSkip;
}

void ReleaseHeldThreads()
{
    std::lock_guard<std::mutex> lock(g_mtxHold);
    g_bHoldThreads = false;
    g_cvHold.notify_all();
}

// What a test that held threads leaves behind it: nothing held, and an empty result store.
inline void ReleaseAndClear()
{
    ReleaseHeldThreads();
    ClearResults();
    g_nFound.store(0);
}

// Releases when it goes out of scope: declared after a window, it lets the window's end wait for
// threads that a failed check left held.
struct ReleaseAtEnd {
    ~ReleaseAtEnd() { ReleaseHeldThreads(); }
};

struct HeldStart {
    void* (*pfnStart)(void*);
    void* pArg;
};

void* RunWhenReleased(void* pHeld)
{
    const HeldStart held = *static_cast<HeldStart*>(pHeld);
    delete static_cast<HeldStart*>(pHeld);
    {
        std::unique_lock<std::mutex> lock(g_mtxHold);
        g_cvHold.wait(lock, [] { return !g_bHoldThreads; });
    }
    return held.pfnStart(held.pArg);
}

}  // namespace

extern "C" int pthread_create(pthread_t* pThread, const pthread_attr_t* pAttr,
                              void* (*pfnStart)(void*), void* pArg)
{
    using Fn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Fn s_fnReal = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pthread_create"));
    bool bHold;
    {
        std::lock_guard<std::mutex> lock(g_mtxHold);
        bHold = g_bHoldThreads && g_nHoldSkip-- <= 0;
    }
    if (!bHold)
        return s_fnReal(pThread, pAttr, pfnStart, pArg);
    return s_fnReal(pThread, pAttr, RunWhenReleased, new HeldStart{pfnStart, pArg});
}
