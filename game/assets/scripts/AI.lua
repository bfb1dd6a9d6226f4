-- AI set-up for game scripts, run once when the AI manager starts, before the navigation mesh
-- ("../assets/ai/navmesh.txt") is loaded. Obstacles made here are cut from the mesh once it is.
-- The global AI (class AIManager) answers FindNext, FoundGood and add_obstacle; agents, targets
-- and obstacles are the components Navigation, Target and Obstacle.

-- The height of every point of the navigation mesh.
AI_MESH_HEIGHT = 3.0
