// Keeps the script library non-empty before the first script exists.
