// Keeps the fighter library non-empty while its folder has no other source.
