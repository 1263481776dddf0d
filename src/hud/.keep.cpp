// Keeps the hud library non-empty while its folder has no other source.
