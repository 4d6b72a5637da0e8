#pragma once

#include "TOptForm.h"
#include "ui_optform.h"

namespace lumora {

// What the tests look at inside an options window: its controls, its list's rows, its download
// menu, its directory monitors and how often it rescanned. TOptForm names it as its friend, so
// the window's own interface carries nothing only tests need.
struct TOptFormTestAccess {
    // The controls of the form resource, by their component names.
    static Ui::OptForm& Controls(TOptForm& form) { return *form.ui_; }
    // The rows of the skins list (SkinsList shows them).
    static const SkinsListModel& SkinsModel(const TOptForm& form) { return *form.skinsModel_; }
    static QMenu* DownloadPopup(const TOptForm& form) { return form.downloadPopup_; }
    static TDirMon& DirMon1(TOptForm& form) { return *form.dirMon1_; }
    static TDirMon& DirMon2(TOptForm& form) { return *form.dirMon2_; }
    // How many rescans the directory monitors have caused so far.
    static int MonitorRescans(const TOptForm& form) { return form.monitorRescans_; }
    // How many times the skins list has been filled so far.
    static int Scans(const TOptForm& form) { return form.scans_; }
};

} // namespace lumora
