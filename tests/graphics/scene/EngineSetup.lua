-- The test scene holds still: with game time stopped nothing moves, fades or ages between frames.
Engine:SetSpeedScale(0)
