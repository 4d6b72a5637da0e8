#pragma once

#include "SkinsListModel.h"
#include "TOptForm.h"
#include "ui_optform.h"

#include <QAbstractItemModel>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace lumora {

// The controls of an options window, found by their component names as any tool finds them,
// so that the window itself holds nothing only tests need. Each control has the type the form
// resource gives it.
class OptFormControls {
    template <class Member>
    using Control = std::remove_pointer_t<Member>;

    template <class T>
    static T* Find(QObject& root, const char* name) {
        T* found = root.findChild<T*>(QLatin1String(name));
        if (found == nullptr) {
            ADD_FAILURE() << "the options window has no " << name;
        }
        return found;
    }

public:
    explicit OptFormControls(TOptForm& form) : form_(form) {
        // Every filling of the skins list resets its rows once.
        QObject::connect(SkinsList->model(), &QAbstractItemModel::modelReset, SkinsList,
                         [scans = scans_] { ++*scans; });
    }

#define LUMORA_OPTFORM_CONTROL(name)                                                               \
    decltype(Ui::OptForm::name) name = Find<Control<decltype(Ui::OptForm::name)>>(form_, #name)

private:
    TOptForm& form_;
    std::shared_ptr<int> scans_ = std::make_shared<int>(0);

public:
    LUMORA_OPTFORM_CONTROL(Pages);
    LUMORA_OPTFORM_CONTROL(Skins);
    LUMORA_OPTFORM_CONTROL(Appear);
    LUMORA_OPTFORM_CONTROL(Adv);
    LUMORA_OPTFORM_CONTROL(ScrollPanel);
    LUMORA_OPTFORM_CONTROL(ListView);
    LUMORA_OPTFORM_CONTROL(SkinsList);
    LUMORA_OPTFORM_CONTROL(LegOffButton);
    LUMORA_OPTFORM_CONTROL(DownloadBtn);
    LUMORA_OPTFORM_CONTROL(LoadAtStartup);
    LUMORA_OPTFORM_CONTROL(ShowTrayIcon);
    LUMORA_OPTFORM_CONTROL(PMAMFormat);
    LUMORA_OPTFORM_CONTROL(LumoraDirectory);
    LUMORA_OPTFORM_CONTROL(BitBtn1);
    LUMORA_OPTFORM_CONTROL(uiLeftGap);
    LUMORA_OPTFORM_CONTROL(uiRightGap);
    LUMORA_OPTFORM_CONTROL(uiTopGap);
    LUMORA_OPTFORM_CONTROL(uiBottomGap);
    LUMORA_OPTFORM_CONTROL(ShowDate);
    LUMORA_OPTFORM_CONTROL(LeftDate);
    LUMORA_OPTFORM_CONTROL(GroupBox2);
    LUMORA_OPTFORM_CONTROL(BottomDate);
    LUMORA_OPTFORM_CONTROL(SelectSkinMethod);
    LUMORA_OPTFORM_CONTROL(uiFadeIn);
    LUMORA_OPTFORM_CONTROL(OKButton);
    LUMORA_OPTFORM_CONTROL(CancelButton);
    LUMORA_OPTFORM_CONTROL(ApplyButton);
    LUMORA_OPTFORM_CONTROL(StatusBar1);
    LUMORA_OPTFORM_CONTROL(About1);
#undef LUMORA_OPTFORM_CONTROL

    QMenu* DownloadPopup() const {
        return Find<QMenu>(form_, "DownloadPopup");
    }
    // The rows of the skins list.
    const SkinsListModel& SkinsModel() const {
        return *static_cast<const SkinsListModel*>(SkinsList->model());
    }
    // How many times the skins list has been filled since these controls were found.
    int Scans() const {
        return *scans_;
    }
};

} // namespace lumora
