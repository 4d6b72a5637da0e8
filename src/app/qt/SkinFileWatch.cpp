#include "SkinFileWatch.h"

#include "QtOwnerThreadQueue.h"
#include "TDirMon.h"

#include <QTimer>

#include <exception>

namespace lumora {
namespace {

// Editors write a file in several steps (truncate, write, rename); one reload follows them all.
constexpr int kSettleMs = 250;

} // namespace

SkinFileWatch::SkinFileWatch(QObject* parent) : QObject(parent) {
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &SkinFileWatch::changed);
}

SkinFileWatch::~SkinFileWatch() = default;

std::string SkinFileWatch::FolderOf(const std::string& skinPath) {
    if (skinPath.empty())
        return {};
    if (skinPath.back() == '/')
        return skinPath.size() > 1 ? skinPath.substr(0, skinPath.size() - 1) : skinPath;
    const std::size_t slash = skinPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : skinPath.substr(0, slash);
}

void SkinFileWatch::Follow(const std::string& skinPath) {
    const std::string folder = FolderOf(skinPath);
    if (folder == folder_ && (folder.empty() || (monitor_ && monitor_->Running())))
        return;
    settle_->stop();
    folder_.clear();
    try {
        if (monitor_ && monitor_->Running())
            monitor_->Stop();
        if (folder.empty())
            return;
        if (!monitor_) {
            monitor_ = std::make_unique<TDirMon>(std::make_unique<QtOwnerThreadQueue>());
            monitor_->SetNotifyFilter(
                TDirMonType{TDirMonValue::dmcFileName, TDirMonValue::dmcLastWrite});
            // Every notice restarts the interval, so a burst of changes gives one reload.
            monitor_->SetOnDirChange([this](TDirMon&) { settle_->start(); });
        }
        monitor_->SetDirectory(folder);
        monitor_->Start();
        folder_ = folder;
    } catch (const std::exception&) {
        // No thread or no stop signal to be had: the skin is not followed, the clock goes on.
    }
}

} // namespace lumora
