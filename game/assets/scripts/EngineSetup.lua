-- Engine settings, read before the managers start.

-- Game time runs at real speed; lower it to watch a scene in slow motion.
Engine:SetSpeedScale(1.0)

-- A second delete of one object is an error that names where the first happened; set this to
-- any value to have it ignored instead.
ALLOW_MULTI_DELETE = nil

-- Set to true to make reading an undefined global inside a function an error.
STRICT_GLOBALS = false
