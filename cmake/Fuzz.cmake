# The fuzz targets' bodies are an ordinary library: the replay test of kept crashes runs them in every
# build. With STOREYLINE_FUZZ (preset "fuzz", clang) each also becomes a libFuzzer binary fuzz_<name>.
file(GLOB STOREYLINE_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
list(REMOVE_ITEM STOREYLINE_FUZZ_SOURCES ${CMAKE_SOURCE_DIR}/fuzz/Entry.cpp)
add_library(storeyline_fuzz_bodies STATIC ${STOREYLINE_FUZZ_SOURCES} ${CMAKE_SOURCE_DIR}/app/CommandLine.cpp)
target_include_directories(storeyline_fuzz_bodies PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(storeyline_fuzz_bodies PUBLIC storeyline_game deps::cli11)
target_compile_definitions(storeyline_fuzz_bodies PRIVATE
    STOREYLINE_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
storeyline_warnings(storeyline_fuzz_bodies)
storeyline_precompiled(storeyline_fuzz_bodies lib)

if(STOREYLINE_FUZZ)
    # Body function of each binary, as fuzz/Targets.h names them.
    set(targets save_decode:SaveDecode save_records:SaveRecords template_load:TemplateLoad prefs:Prefs
        text_format:TextFormat command_line:CommandLine animation:Animation audio_clip:AudioClipLoad
        sounds_settings:SoundsSettingsLoad nav_settings:NavSettings
        boosters_settings:BoostersSettingsLoad shop:ShopLoad
        elevator_settings:ElevatorSettingsLoad
        drop_settings:DropSettingsLoad
        money_case_settings:MoneyCaseSettingsLoad
        shake_settings:ShakeSettingsLoad
        design_selection_settings:DesignSelectionSettingsLoad
        floor_design_settings:FloorDesignSettingsLoad
        residents_settings:ResidentsSettingsLoad
        bots_settings:BotsSettingsLoad
        tutorial_flow_settings:TutorialFlowSettingsLoad
        video_prompt_settings:VideoPromptSettingsLoad
        activity_pools_settings:ActivityPoolsSettingsLoad
        analytics_settings:AnalyticsSettingsLoad
        debug_panel:DebugPanelLoad
        shop_window_settings:ShopWindowSettingsLoad
        consent_settings:ConsentSettingsLoad
        consent_localization:ConsentLocalizationLoad
        geolocation_reply:GeolocationReply
        lockit:LockitLoad
        plurals:PluralsProcess
        car_park:CarParkLoad
        mediation_settings:MediationSettingsLoad)
    add_custom_target(storeyline_fuzz)
    foreach(pair ${targets})
        string(REPLACE ":" ";" parts ${pair})
        list(GET parts 0 name)
        list(GET parts 1 body)
        add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/Entry.cpp)
        target_compile_definitions(fuzz_${name} PRIVATE STOREYLINE_FUZZ_BODY=fuzz::${body})
        target_link_libraries(fuzz_${name} PRIVATE storeyline_fuzz_bodies)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        storeyline_warnings(fuzz_${name})
        add_dependencies(storeyline_fuzz fuzz_${name})
    endforeach()
endif()
