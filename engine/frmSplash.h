#pragma once
// The start-up window: decodes the location database, makes the system-information dump,
// then hands over to the main window.
#include <memory>
#include <string>
#include "runtime/forms.h"

namespace pellmaris {

class Program;

class frmSplash : public rt::Form {
public:
    explicit frmSplash(Program& app);

    rt::Timer Timer1{*this, "Timer1"};
    rt::Timer Timer2{*this, "Timer2"};
    rt::Label lblProductName{*this, "lblProductName"};
    rt::Label lblCompanyProduct{*this, "lblCompanyProduct"};
    rt::Label lblVersion{*this, "lblVersion"};
    rt::Label lblPlatform{*this, "lblPlatform"};

    // Loads the window, which runs the start-up, and shows it unless the settings hide it.
    void start();

    void Timer1_Timer();   // starts the system-information batch
    void Timer2_Timer();   // system information into the main window, then the first window

    // Whether pmdb.lst asks for the drive analysis when the program starts.
    static bool analyse_drive_at_start(const std::string& area_options_path);

    // Ends the system-information batch if it still runs and lets go of its file, so that the
    // program's exit can remove it.
    void end_dump();

protected:
    void design() override;
    void Form_Load() override;

private:
    void show_splash_picture(bool classic_theme);
    void colour_captions(bool classic_theme);
    void load_location_database();
    void write_dump_batch();
    void start_dump_batch();
    void copy_system_information();
    void show_first_window();
    void show_main_window();
    void show_analysis_window();

    Program& app;
    bool keep_hidden_ = false;
    // Held from its writing at the load to the end of its run (or of the program): only a
    // batch this run wrote, as it wrote it, is started.
    std::unique_ptr<rt::HeldBatch> dump_batch_;
};

} // namespace pellmaris
