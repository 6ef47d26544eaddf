-- Creates the session that ardour-render.sh renders through: Ardour's dummy audio backend, one
-- stereo track named "Render" with strict I/O. Prints the length of the input in Ardour's own time
-- notation, which the region added to the saved session needs.
-- Arguments: SESSION_DIR SESSION_NAME SAMPLE_RATE INPUT_FRAMES
local function main ()
    local dir, name, rate, frames = arg[1], arg[2], tonumber (arg[3]), tonumber (arg[4])
    if AudioEngine:set_backend ("None (Dummy)", "", ""):isnil () then error ("Ardour's dummy backend is missing") end
    if not create_session (dir, name, rate) then error ("cannot create a session at " .. rate .. " Hz") end
    local tracks = Session:new_audio_track (2, 2, nil, 1, "Render", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
    if tracks:size () ~= 1 then error ("cannot create the track") end
    tracks:front ():set_strict_io (true)
    if Session:save_state ("", false, false, false, false, false) ~= 0 then error ("cannot save the session") end
    print ("input-length " .. Temporal.timecnt_t.from_samples (frames):str ())
end

-- Everything Ardour owns stays local to main() and is collected here: anything freed after
-- ardour7-lua has deleted the session at exit crashes it.
local ok, message = pcall (main)
collectgarbage ("collect")
collectgarbage ("collect")
if not ok then error (message, 0) end
