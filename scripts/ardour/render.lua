-- Loads the session made by create-session.lua (its track now holds the input region), routes the
-- track to the master bus and makes each render asked for, one after the other in this one session:
-- the plug-in found in the given bundle is inserted as the track's first plug-in (with the preset of
-- that name from Ardour's own preset list loaded first, when one is given), the input is rendered,
-- and the plug-in is removed again (with NONE, no plug-in is inserted).
-- A render is either Ardour's export of the master bus over the input's length with the "float WAV"
-- preset (the export runs a pre-roll before the range), or the track's bounce with processing up to
-- its main outs (`bounce_range`, the path of Ardour's "bounce" and "freeze": 8192-frame chunks from
-- the first frame of the range, no pre-roll). For each render it prints the file or files it wrote
-- ("file PATH", one file a channel for a bounce), then "rendered NAME".
-- Arguments: SESSION_DIR SESSION_NAME LV2|VST3|NONE BUNDLE_PATH INPUT_FRAMES EXPORT_DIR
--            then, for each render, MODE NAME PRESET (MODE export or bounce; PRESET "" for none)
local function findPlugin (format, bundle)
    local type = format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2
    local found = nil
    for info in ARDOUR.LuaAPI.list_plugins ():iter () do
        -- LV2_PATH holds only the bundle under test; VST3 plug-ins are told apart by their path.
        if info.type == type and (format == "LV2" or string.sub (info.path, 1, #bundle) == bundle) then
            if found then error ("more than one " .. format .. " plug-in in " .. bundle) end
            found = info
        end
    end
    if not found then error ("Ardour sees no " .. format .. " plug-in in " .. bundle) end
    return found, type
end

local function insertPlugin (track, info, type, preset)
    -- Ardour loads the preset, found by its label, before the plug-in is inserted, and passes over a
    -- label it does not know: check that it knows this one.
    local plugin = ARDOUR.LuaAPI.new_plugin (Session, info.unique_id, type, preset)
    if plugin:isnil () then error ("Ardour cannot instantiate the plug-in") end
    if preset ~= "" then
        local loaded = plugin:to_insert ():plugin (0):last_preset ()
        if loaded.label ~= preset then error ("Ardour's preset list has no preset '" .. preset .. "'") end
        print ("preset '" .. loaded.label .. "' " .. loaded.uri)
    end
    if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then error ("Ardour refuses the plug-in's I/O") end
    if not track:nth_plugin (0):to_insert ():active () then error ("the plug-in is inserted but inactive") end
    return plugin
end

local function export (frames, exportDir, name)
    local export = Session:simple_export ()
    if not export:set_preset ("5f3d9a4e-61c2-4b0e-9d57-3c8e0b1a7f21") then error ("the float WAV export preset is missing") end
    export:set_folder (exportDir)
    export:set_name (name)
    export:set_range (0, frames)
    if not export:run_export () then error ("the export failed") end
    print ("file " .. exportDir .. "/" .. name .. ".wav")
end

local function bounce (track, frames, name)
    if not track:bounceable (track:main_outs (), false) then error ("Ardour cannot bounce the track with the plug-in") end
    local region = track:bounce_range (0, frames, ARDOUR.InterThreadInfo (), track:main_outs (), false, name)
    if region:isnil () then error ("the bounce failed") end
    for c = 0, region:to_audioregion ():n_channels () - 1 do print ("file " .. region:source (c):to_filesource ():path ()) end
end

local function main ()
    local dir, name, format, bundle, frames, exportDir = arg[1], arg[2], arg[3], arg[4], tonumber (arg[5]), arg[6]
    if AudioEngine:set_backend ("None (Dummy)", "", ""):isnil () then error ("Ardour's dummy backend is missing") end
    if not load_session (dir, name) then error ("cannot load the session") end

    local route = Session:route_by_name ("Render")
    if route:isnil () then error ("the session has no Render track") end
    local track = route:to_track ()
    if track:playlist ():region_list ():size () ~= 1 then error ("the track has no input region") end

    -- The track plays its region only (no live input) into the master bus.
    for c = 0, track:input ():n_ports ():n_audio () - 1 do track:input ():audio (c):disconnect_all () end
    local master = Session:master_out ()
    for c = 0, 1 do
        local out, into = track:output ():audio (c), master:input ():audio (c)
        if not out:connected_to (into:name ()) and out:connect (into:name ()) ~= 0 then error ("cannot route the track to the master bus") end
    end

    local info, type = nil, nil
    if format ~= "NONE" then
        info, type = findPlugin (format, bundle)
        print ("plug-in '" .. info.name .. "' " .. info.unique_id)
    end

    for i = 7, #arg, 3 do
        local mode, renderName, preset = arg[i], arg[i + 1], arg[i + 2] or ""
        local plugin = info and insertPlugin (track, info, type, preset)
        if mode == "export" then
            export (frames, exportDir, renderName)
        elseif mode == "bounce" then
            bounce (track, frames, renderName)
        else
            error ("unknown render mode '" .. tostring (mode) .. "'")
        end
        if plugin and track:remove_processor (plugin, nil, true) ~= 0 then error ("cannot remove the plug-in") end
        print ("rendered " .. renderName)
    end
    print ("renders done")
end

-- See create-session.lua: Ardour objects must be collected before the session is deleted at exit.
local ok, message = pcall (main)
collectgarbage ("collect")
collectgarbage ("collect")
if not ok then error (message, 0) end
