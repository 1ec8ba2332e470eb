"""The pieces tools/street_art.py draws the street with, one module for each kind of thing."""
