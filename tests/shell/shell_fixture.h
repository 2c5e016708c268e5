// The program with the null window back-end and the virtual clock: no
// window, no GL, and timed waits that pass without real time going by.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/ticks.h"
#include "players/rulefiles.h"
#include "shell/Unit1.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/settingspages.h"
#include "view/glunit.h"

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    UseNullBackend();
    SetNativeMessagesHeadless(true);
    Application::Reset();
    ResetShellCalls();
    ResetSettingsPageCalls();
    ResetEngineHooks();
    InstallEngineHooks();
    InstallVirtualClock(1000, 0);
    dir_ = fs::temp_directory_path() /
           ("skat_shell_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // The computer profiles the settings pages copy into the seats.
    fs::create_directories(dir_ / "data/ai");
    std::ofstream(dir_ / "data/ai/ch.zsd", std::ios::binary) << BuiltinProfileText();
    fs::current_path(dir_);
    // The start-up sets these too; tests that skip it must not write the
    // settings files into the root folder.
    ProgramDir = dir_.string();
    DataDir = (dir_ / "data").string();
    SetErrorLogPath((dir_ / "errors.txt").string());
    GameState = gsReset;
    FirstPaintDone = false;
    StartUpFailed = false;
    ResizeEnabled = false;
    SessionKind = SessionNone;
    StatisticsMode = false;
    GameMenuOpen = false;
    AwaitingPick = false;
    QuestionAnswer = AnswerPending;
    MessageBoxNoWait = 0;
    SuggestedAnswer = 0;
    RemarkSeat = 0;
    // The frame-rate measurement as a fresh program starts it.
    FramesPerSecond = 60;
    FpsTick = 0;
    FpsFrameCount = 0;
    DisplayOptions = DefaultDisplayOptions();
    GameOptions = DefaultGameOptions();
    app_ = std::make_unique<TglApp>();
    glApp = app_.get();
  }

  void TearDown() override {
    glApp = nullptr;
    app_.reset();
    Application::Reset();
    ResetShellCalls();
    // A test's stand-ins capture its locals: none may outlive it.
    ResetSettingsPageCalls();
    ResetEngineHooks();
    RemoveVirtualClock();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir_);
  }

  // The three boxes as the dialog catalogue builds them.
  void BuildBoxes() {
    TglApp& a = *glApp;
    DlgMessage = a.CreateCustomDialog(200, 300, 400, 100, true, "Nachricht");
    a.CreateCustomObject(ekLabel, 20, 36, "", 30, -1, 0);
    a.CreateCustomObject(ekButton, 155, 60, " Ok", 100, 32, 0);
    DlgYesNo = a.CreateCustomDialog(200, 300, 400, 100, true, "Nachricht");
    a.CreateCustomObject(ekLabel, 20, 36, "", 30, -1, 0);
    a.CreateCustomObject(ekButton, 90, 60, " Ja", 100, 32, 0);
    a.CreateCustomObject(ekButton, 220, 60, " Nein", 100, 32, 0);
    DlgHandSlots = a.CreateCustomDialog(0, 0, 200, 20, false, "#");
    for (int i = 0; i < 16; ++i) a.CreateCustomObject(ekButton, 10 * i, 0, "#", 10, 10, 0.02f);
    DlgGameChoice = a.CreateCustomDialog(260, 60, 280, 365, true, "Spielauswahl");
    a.CreateObject(ekLabel, 30, 35, "");
    int y = 90;
    for (const char* c : {"Kein Spiel", "Kreuz", "Pik", "Herz", "Karo", "Grand", "Null"}) {
      a.CreateCustomObject(ekButton, 60, y, c, 160, 32, 0);
      y += 35;
    }
    DlgAnnounce = a.CreateCustomDialog(260, 120, 280, 235, true, "Ansage");
    a.CreateObject(ekLabel, 45, 15, "");
    y = 60;
    for (const char* c :
         {"Nichts ansagen", "Schneider ansagen", "Schwarz ansagen", "Offen spielen"}) {
      a.CreateCustomObject(ekButton, 30, y, c, 220, 32, 0);
      y += 35;
    }
    DlgDiscardBar = a.CreateCustomDialog(0, 540, 800, 65, true, "");
    a.CreateCustomObject(ekButton, 520, 10, "Ja", 80, 40, 0);
    a.CreateObject(ekLabel, 220, 12, "Fertig mit Drücken ?");
    DlgQuestionBar = a.CreateCustomDialog(0, 540, 800, 65, true, "");
    a.CreateCustomObject(ekButton, 400, 10, "Ja", 80, 40, 0);
    a.CreateCustomObject(ekButton, 500, 10, "Nein", 80, 40, 0);
    a.CreateObject(ekLabel, 120, 12, "18 Reizen ?");
  }

  // The window without the start-up its first paint would run.
  void ShowWithoutStartUp() {
    FirstPaintDone = true;
    glApp->Form.Show();
    Application::ProcessMessages();
  }

  static TWinMessage Close() {
    TWinMessage m;
    m.kind = TWinMsgKind::CloseRequest;
    return m;
  }

  std::filesystem::path dir_;
  std::unique_ptr<TglApp> app_;
};
